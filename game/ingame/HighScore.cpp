#include "game/ingame/HighScore.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameHub.h"
#include "game/core/StringUtils.h"

namespace game {

void HighScore::Start() { RefreshInfo(key); }

void HighScore::RefreshInfo(const std::string& newKey) {
    key = newKey;
    // An active label among this object and its children, else (a hidden label) this one's own.
    engine::Text* label = gameObject()->GetComponentInChildren<engine::Text>(false);
    if (!label) label = gameObject()->GetComponent<engine::Text>();
    const int best = GameHub::getHighScore(key);
    if (label) {
        // Written into the label's own text, which keeps its room: a row bound again and again
        // allocates nothing here.
        label->text.assign("Highscore: ");
        label->text += StringUtils::getNumberDot(best);
    }
    else engine::Log::Warning("HighScore '" + gameObject()->path() + "': no text label to write");
    gameObject()->SetActive(best > 0);
}

}  // namespace game
