/*
 * Fills the process-wide registry that the document reader looks component names up in, and puts
 * the display modules into an engine. Registration has to come before the first scene or prefab is
 * read, because a type name is looked up at the moment its component is made. Installing the
 * display is a separate step that works on one engine and can fail.
 */
#include "engine/app/EngineComponents.h"

#include "engine/app/Engine.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ListCellView.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextListSource.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiModule.h"

namespace engine {

// Each string is the exact, case-sensitive text a component's "type" must hold in a document.
// Changing one makes existing documents report an unknown type and lose that component, though the
// object around it still loads.
void registerEngineComponents() {
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<Camera2D>("Camera2D");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<RectMask>("RectMask");
    ComponentRegistry::Register<SafeAreaFitter>("SafeAreaFitter");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<RecyclingListView>("RecyclingListView");
    ComponentRegistry::Register<ListCellView>("ListCellView");
    ComponentRegistry::Register<TextListSource>("TextListSource");
    // Component fields that hold an asset load it through Resources while the document is read,
    // and that fails for a kind without a loader, so the loaders are registered along with the
    // components.
    registerSpriteLoaders();
    registerFontLoader();
}

// The render module is made before anything is added, so a false return leaves the engine without
// either module.
bool installDisplay(Engine& engine, const RenderOptions& options, std::string& error) {
    auto render = RenderModule::create(options, error);
    if (!render) return false;
    engine.addModule(std::move(render));
    engine.addModule(std::make_unique<UiModule>());
    return true;
}

}  // namespace engine
