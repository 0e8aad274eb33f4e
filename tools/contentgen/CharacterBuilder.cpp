/*
 * Generates a character's assets from one JSON description: sprite sheet, clips, animator
 * controllers, prefab, icons, portraits and a short voice sound. The steps are tied together by
 * names: frames() names the poses, sheet() draws them, clips() plays them by name, and
 * controller() and prefab() refer to the clips. Renaming a frame or clip in one place therefore
 * breaks the others. Lanes 0 to 7 run through all of it: the low two bits choose the direction,
 * and 4 and above choose the stronger variant. build() runs the steps in order.
 */
#include "CharacterBuilder.h"

#include <cmath>
#include <stdexcept>

#include "OutputFile.h"
#include "Random.h"
#include "StereoBuffer.h"
#include "WavWriter.h"

namespace contentgen {

namespace {
using nlohmann::json;

// Indexed by lane & 3, so the order must match the cases of singPose. Lane 6 has index 2 and is at
// least 4, which makes its singing state "SingUpAlt".
const char* const kLaneWords[4] = {"Left", "Down", "Up", "Right"};

// Moves the numbers listed here linearly from a to b. Whatever is not listed, such as mouth and
// eyes, cannot be mixed and comes whole from the nearer pose; at exactly 0.5 that is b. A lean of
// -18 blended with 0 at t 0.3 gives -12.6.
Pose blend(const Pose& a, const Pose& b, double t) {
    Pose p = t < 0.5 ? a : b;
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    p.lean = mix(a.lean, b.lean);
    p.crouch = mix(a.crouch, b.crouch);
    p.stretch = mix(a.stretch, b.stretch);
    p.leftArm = mix(a.leftArm, b.leftArm);
    p.leftElbow = mix(a.leftElbow, b.leftElbow);
    p.rightArm = mix(a.rightArm, b.rightArm);
    p.rightElbow = mix(a.rightElbow, b.rightElbow);
    p.tilt = mix(a.tilt, b.tilt);
    p.lookX = mix(a.lookX, b.lookX);
    return p;
}

// k must be 0 to 3, as it indexes the table. The arms spread as the body sinks: at k 2 the crouch
// is 0.28, so they stand at -27.2 and 27.2 instead of -16 and 16.
Pose idlePose(int k) {
    static const double crouch[4] = {0, 0.18, 0.28, 0.1};
    Pose p;
    p.crouch = crouch[k];
    p.leftArm = -16 - 4 * crouch[k] * 10;
    p.rightArm = 16 + 4 * crouch[k] * 10;
    p.tilt = k == 2 ? 3 : 0;
    return p;
}

// A lane's pose: 0-3 point one arm, 4-7 throw both arms that way with a wide-open song.
Pose singPose(int direction) {
    Pose p;
    const bool alt = direction >= 4;
    p.mouth = alt ? Pose::Wide : Pose::Open;
    p.eyes = alt ? Pose::EyesHappy : Pose::EyesOpen;
    // Negative lean, tilt and lookX belong to the left, positive ones to the right.
    switch (direction & 3) {
    case 0:
        p.lean = alt ? -26 : -18;
        p.leftArm = alt ? -112 : -95, p.leftElbow = alt ? 10 : -8;
        p.rightArm = alt ? -60 : 28, p.rightElbow = alt ? -30 : 30;
        p.tilt = -9, p.lookX = -1;
        break;
    case 1:
        p.crouch = alt ? 1 : 0.8;
        p.leftArm = alt ? -8 : -42, p.leftElbow = alt ? 70 : 0;
        p.rightArm = alt ? 8 : 42, p.rightElbow = alt ? -70 : 0;
        p.tilt = 8, p.lookX = 0;
        break;
    case 2:
        p.stretch = alt ? 16 : 10;
        p.rightArm = 172, p.rightElbow = 0;
        p.leftArm = alt ? -172 : -30, p.leftElbow = alt ? 0 : 20;
        p.tilt = -5, p.lookX = 0.3;
        break;
    // Lane 3 is the exact mirror of case 0, with the arms swapped and each sign flipped, so a
    // change to one belongs in the other too.
    default:
        p.lean = alt ? 26 : 18;
        p.rightArm = alt ? 112 : 95, p.rightElbow = alt ? -10 : 8;
        p.leftArm = alt ? 60 : -28, p.leftElbow = alt ? 30 : -30;
        p.tilt = 9, p.lookX = 1;
        break;
    }
    return p;
}
}  // namespace

CharacterBuilder::CharacterBuilder(const Palette& palette, nlohmann::json description)
    : palette_(palette), d_(std::move(description)) {
    // The id is required and at() throws without it. The renderer is optional and defaults to the
    // root object.
    id_ = d_.at("id").get<std::string>();
    look_ = Look::fromJson(d_, palette_);
    onChild_ = d_.value("renderer", "root") == "child";
}

// Drops the hyphens and capitalises the letter after each one as well as the first: "dj-mix"
// becomes "DjMix".
std::string objectNameOf(const std::string& id) {
    std::string name;
    bool upper = true;
    for (char c : id) {
        if (c == '-') {
            upper = true;
            continue;
        }
        // toupper is undefined for negative values, which a plain char can hold, hence the cast.
        name += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
}

// Gives 33 names: idle and four kinds for each of 8 lanes. They have to stay equal to the names
// clips() writes; the extra clips for the moods under "second" are not among them.
std::vector<std::string> CharacterBuilder::clipNames() {
    std::vector<std::string> names{"idle"};
    for (const char* kind : {"sing", "long", "long-end", "miss"})
        for (int i = 0; i < 8; ++i) names.push_back(std::string(kind) + std::to_string(i));
    return names;
}

// Returns 48 frames: 4 idle, 16 sing, 16 hold, 8 miss, 2 cheer and 2 tired. The position in this
// list decides the cell on the sheet, while clips look frames up by name.
std::vector<CharacterBuilder::Frame> CharacterBuilder::frames() const {
    std::vector<Frame> f;
    for (int k = 0; k < 4; ++k) f.push_back({"idle" + std::to_string(k), idlePose(k)});
    for (int d = 0; d < 8; ++d) {
        const Pose hit = singPose(d);
        // The second singing frame relaxes 30% of the way to rest: in lane 0 the left arm goes
        // from -95 to -71.3. Since 0.3 is below 0.5 the face is still the hit's, so the mouth is
        // set separately afterwards.
        Pose settle = blend(hit, idlePose(0), 0.3);
        settle.mouth = Pose::Open;
        f.push_back({"sing" + std::to_string(d) + "a", hit});
        f.push_back({"sing" + std::to_string(d) + "b", settle});
    }
    for (int d = 0; d < 8; ++d) {
        Pose a = singPose(d), b = singPose(d);
        a.mouth = Pose::Wide;
        b.mouth = Pose::Open;
        // The small dip and tilt are what moves when the held note alternates between its two
        // frames.
        b.crouch += 0.12;
        b.tilt += 3;
        f.push_back({"hold" + std::to_string(d) + "a", a});
        f.push_back({"hold" + std::to_string(d) + "b", b});
    }
    for (int d = 0; d < 8; ++d) {
        // At 0.55 the values that cannot be mixed come from the idle pose, so eyes and mouth have
        // to be set after the blend.
        Pose m = blend(singPose(d), idlePose(2), 0.55);
        // The body recoils against the lane's direction: lane 0 sings with a lean of -18 and
        // misses with 7.2.
        m.lean = -singPose(d).lean * 0.4;
        m.eyes = Pose::EyesHurt;
        m.mouth = d >= 4 ? Pose::Frown : Pose::Wavy;
        m.sweat = true;
        m.tilt = (d & 1) ? 12 : -12;
        f.push_back({"miss" + std::to_string(d), m});
    }
    // The looping mood clips ask for the mood's name followed by 0 and 1, so a mood listed under
    // "second" needs a pair of frames named like this one.
    for (int k = 0; k < 2; ++k) {
        Pose c;
        c.leftArm = -150 - k * 15, c.rightArm = 150 + k * 15;
        c.leftElbow = -20, c.rightElbow = 20;
        c.stretch = k == 0 ? 12 : 2;
        c.eyes = Pose::EyesHappy;
        c.mouth = Pose::Wide;
        c.sparkle = k == 0;
        f.push_back({"cheer" + std::to_string(k), c});
    }
    for (int k = 0; k < 2; ++k) {
        Pose t;
        t.crouch = 0.45 + 0.1 * k;
        t.leftArm = -4, t.rightArm = 4, t.leftElbow = 0, t.rightElbow = 0;
        t.tilt = 14 + 2 * k;
        t.lean = 6;
        t.eyes = Pose::EyesTired;
        t.mouth = k == 0 ? Pose::Frown : Pose::Open;
        t.sweat = true;
        f.push_back({"tired" + std::to_string(k), t});
    }
    return f;
}

void CharacterBuilder::sheet(const std::filesystem::path& out) const {
    const auto list = frames();
    // Rounds up, so a last row that is only partly filled still gets its cells.
    const int rows = int((list.size() + kColumns - 1) / kColumns);
    Picture picture(kCellWidth * kColumns, kCellHeight * rows);
    PuppetRig rig(palette_, look_);
    json framesJson = json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int x = int(i % kColumns) * kCellWidth, y = int(i / kColumns) * kCellHeight;
        cairo_t* cr = picture.cr();
        cairo_save(cr);
        cairo_rectangle(cr, x, y, kCellWidth, kCellHeight);
        cairo_clip(cr);
        // The rig's origin goes to the middle of the cell, kFootFromBottom above its lower edge.
        // The pivot written below is the same point as a fraction of the cell, measured from the
        // bottom, so the feet stay put when sprites change. Both must change together.
        cairo_translate(cr, x + kCellWidth / 2.0, y + kCellHeight - kFootFromBottom);
        cairo_scale(cr, kRigScale, kRigScale);
        rig.draw(cr, list[i].pose);
        cairo_restore(cr);
        // A frame the rig left blank would make the character blink out on the stage.
        if (picture.coverage(x, y, kCellWidth, kCellHeight) < 0.05)
            throw std::runtime_error(id_ + ": the frame " + list[i].name + " is almost empty");
        framesJson.push_back({{"name", list[i].name}, {"rect", {x, y, kCellWidth, kCellHeight}}});
    }
    picture.writePng(out / "chars" / (id_ + ".png"));
    const json sheetJson = {{"pixelsPerUnit", 100},
                            {"pivot", {0.5, double(kFootFromBottom) / kCellHeight}},
                            {"frames", framesJson}};
    OutputFile::write(out / "chars" / (id_ + ".json"), sheetJson.dump(1) + "\n");
}

void CharacterBuilder::clips(const std::filesystem::path& out) const {
    // The sprite track has to name the object that carries the SpriteRenderer: "Body" when
    // prefab() puts it on a child, an empty path for the root itself.
    const std::string track = onChild_ ? "Body" : "";
    auto clip = [&](double rate, bool loop, std::vector<std::string> names, json curves = json::array()) {
        json frames = json::array();
        for (const auto& n : names) frames.push_back(frame(n));
        json c = {{"frameRate", rate}, {"loop", loop}, {"sprites", {{{"path", track}, {"frames", frames}}}}};
        // Only a drawing on a child may move: the root's transform is where the stage put it.
        if (onChild_ && !curves.empty()) c["curves"] = curves;
        return c;
    };
    auto write = [&](const std::string& name, const json& c) {
        OutputFile::write(out / "chars" / id_ / (name + ".anim"), c.dump(1) + "\n");
    };
    // Four frames at 8 per second last 0.5 s, and the squash is back at 1 by its key at 0.5, so
    // the loop has no jump at the seam.
    write("idle", clip(8, true, {"idle0", "idle1", "idle2", "idle3"},
                       {{{"path", "Body"}, {"property", "scale.y"}, {"keys", {{0, 1}, {0.25, 0.96}, {0.5, 1}}}}}));
    for (int d = 0; d < 8; ++d) {
        const std::string n = std::to_string(d);
        const json pop = {{{"path", "Body"}, {"property", "position.y"}, {"keys", {{0, 0.08}, {0.33, 0}}}}};
        // Each frame is listed twice to hold it: four entries at 12 per second last 0.33 s, just
        // long enough for the hop to come down from 0.08 to 0.
        write("sing" + n, clip(12, false, {"sing" + n + "a", "sing" + n + "a", "sing" + n + "b", "sing" + n + "b"}, pop));
        // Two frames at 8 per second make a 0.25 s loop, the same length as the widening curve.
        write("long" + n, clip(8, true, {"hold" + n + "a", "hold" + n + "b"},
                               {{{"path", "Body"}, {"property", "scale.x"}, {"keys", {{0, 1}, {0.125, 1.03}, {0.25, 1}}}}}));
        write("long-end" + n, clip(10, false, {"sing" + n + "b", "idle0"}));
        // The same frame four times gives the clip its 0.33 s, so that the sideways shake can
        // finish.
        write("miss" + n, clip(12, false, {"miss" + n, "miss" + n, "miss" + n, "miss" + n},
                               {{{"path", "Body"}, {"property", "position.x"},
                                 {"keys", {{0, -0.06}, {0.08, 0.06}, {0.16, -0.04}, {0.33, 0}}}}}));
    }
    // Without a "second" entry there are no mood clips. Two frames make a loop of 0.5 s for tired
    // and 0.25 s for other moods.
    for (const auto& mood : d_.value("second", json::array())) {
        const std::string m = mood.get<std::string>();
        write(m, clip(m == "tired" ? 4 : 8, true, {m + "0", m + "1"}));
    }
}

// Builds the whole state machine around one resting clip. The mood controllers differ from the
// normal one only in what Idle plays; singing, holding and missing use the same clips in each.
json CharacterBuilder::controller(const std::string& idleClip) const {
    json parameters = json::array(), states = json::array(), transitions = json::array();
    parameters.push_back({{"name", "Idle"}, {"type", "trigger"}});
    for (const char* kind : {"Sing", "SingLongStart", "SingLongEnd", "MissNote"})
        for (int i = 0; i < 8; ++i) parameters.push_back({{"name", kind + std::to_string(i)}, {"type", "trigger"}});
    parameters.push_back({{"name", "IdleSpeed"}, {"type", "float"}, {"default", 1}});
    for (int i = 0; i < 8; ++i)
        parameters.push_back({{"name", "SingLongSpeed" + std::to_string(i)}, {"type", "float"}, {"default", 1}});

    states.push_back({{"name", "Idle"}, {"clip", path(idleClip)}, {"speedParameter", "IdleSpeed"}});
    // The beat restarts the bob only while idling: a pose being sung plays out first.
    transitions.push_back({{"from", "Idle"}, {"to", "Idle"}, {"conditions", {{{"parameter", "Idle"}, {"mode", "if"}}}}});
    for (int i = 0; i < 8; ++i) {
        const std::string n = std::to_string(i);
        const std::string lane = std::string(kLaneWords[i & 3]) + (i >= 4 ? "Alt" : "");
        states.push_back({{"name", "Sing" + lane}, {"clip", path("sing" + n)}});
        // Each lane's hold has its own speed parameter, so one hold can be stretched without
        // touching the others.
        states.push_back({{"name", "Hold" + lane}, {"clip", path("long" + n)}, {"speedParameter", "SingLongSpeed" + n}});
        states.push_back({{"name", "HoldEnd" + lane}, {"clip", path("long-end" + n)}});
        states.push_back({{"name", "Miss" + lane}, {"clip", path("miss" + n)}});
        // Adds a transition that can fire from any state. self tells whether the trigger may
        // restart the state that is already playing, which lets a repeated note in one lane start
        // its pose again.
        auto on = [&](const std::string& trigger, const std::string& to, bool self) {
            transitions.push_back({{"from", "any"},
                                   {"to", to},
                                   {"conditions", {{{"parameter", trigger}, {"mode", "if"}}}},
                                   {"canTransitionToSelf", self}});
        };
        on("Sing" + n, "Sing" + lane, true);
        on("SingLongStart" + n, "Hold" + lane, true);
        // From anywhere, so an end that comes after a miss is used up instead of waiting.
        on("SingLongEnd" + n, "HoldEnd" + lane, false);
        on("MissNote" + n, "Miss" + lane, true);
        // These states return to Idle once their clip has played through. Hold is left out on
        // purpose of its loop: it lasts until another trigger moves the character on.
        for (const char* back : {"Sing", "HoldEnd", "Miss"})
            transitions.push_back({{"from", back + lane}, {"to", "Idle"}, {"exitTime", 1}});
    }
    return {{"parameters", parameters}, {"defaultState", "Idle"}, {"states", states}, {"transitions", transitions}};
}

json CharacterBuilder::prefab() const {
    const std::string root = rootName();
    json singLong = json::array();
    // The list is in lane order, so index i is the long clip of lane i.
    for (int i = 0; i < 8; ++i) singLong.push_back(path("long" + std::to_string(i)));
    // Without focus the prefab has no Focus child, a null path to it and a focusScale of 1, so
    // these three places have to agree.
    const bool focus = d_.value("focus", false);
    json character = {{"type", "Character"},
                      {"animator", root},
                      {"idleClip", path("idle")},
                      {"singLongClips", singLong},
                      {"idleSpeedFactor", 1},
                      {"icon", "icons/" + id_},
                      {"iconLosing", "icons/" + id_ + "-losing"},
                      {"sideOffset", d_.value("sideOffset", 1.2)},
                      {"footTranform", root + "/Foot"},
                      {"focusCameraTranform", focus ? json(root + "/Focus") : json(nullptr)},
                      {"facingFlag", look_.facingRight},
                      {"characterScale", d_.value("scale", 1.0)},
                      {"focusScale", focus ? 1.2 : 1.0},
                      {"colorChangeWhenMiss", {0.33333334, 0.15686275, 0.75686276, 1}}};
    const json renderer = {{"type", "SpriteRenderer"}, {"sprite", frame("idle0")}, {"sortingOrder", 0}};
    json components = {{{"type", "Animator"}, {"controller", path(id_)}}, character};
    // Foot sits at the origin, which is also where the sheet's pivot places the drawn feet.
    json children = {{{"name", "Foot"}, {"position", {0, 0, 0}}}};
    // The child must be called "Body", because the sprite track and the curves in clips() find it
    // by that path.
    if (onChild_) children.push_back({{"name", "Body"}, {"position", {0, 0, 0}}, {"components", {renderer}}});
    else components.push_back(renderer);
    if (focus) children.push_back({{"name", "Focus"}, {"position", {0, 1.5, 0}}});
    return {{"name", root}, {"components", components}, {"children", children}};
}

// Draws two badges, one normal and one losing. Their file names match the icon and iconLosing
// entries of the prefab.
void CharacterBuilder::icons(const std::filesystem::path& out) const {
    PuppetRig rig(palette_, look_);
    for (bool losing : {false, true}) {
        Picture picture(128, 128);
        cairo_t* cr = picture.cr();
        // A round badge behind the head keeps the icon readable on any bar colour.
        paint::ellipse(cr, 64, 66, 60, 58);
        paint::set(cr, losing ? palette_["charcoal"] : look_.outfit.mix(palette_["white"], 0.25));
        cairo_fill_preserve(cr);
        paint::set(cr, palette_.outline());
        cairo_set_line_width(cr, paint::kOutline);
        cairo_stroke(cr);
        Pose face;
        if (losing) {
            face.eyes = Pose::EyesHurt;
            face.mouth = Pose::Wavy;
            face.sweat = true;
            face.tilt = 10;
        } else {
            face.mouth = Pose::Open;
            face.lookX = look_.facingRight ? 0.6 : -0.6;
        }
        cairo_save(cr);
        // Only the head is drawn here, so its position, size and tilt are set on the context.
        cairo_translate(cr, 64, 72);
        cairo_scale(cr, 1.15, 1.15);
        cairo_rotate(cr, face.tilt * M_PI / 180);
        rig.drawHead(cr, face);
        cairo_restore(cr);
        picture.writePng(out / "icons" / (id_ + (losing ? "-losing.png" : ".png")));
    }
}

// Makes one strip of 768 by 256 with three square frames: two talking mouths and a resting one.
void CharacterBuilder::portrait(const std::filesystem::path& out) const {
    constexpr int kSize = 256;
    PuppetRig rig(palette_, look_);
    const Pose::Mouth mouths[3] = {Pose::Open, Pose::Wide, Pose::Smile};
    const char* names[3] = {"talk0", "talk1", "rest"};
    Picture picture(kSize * 3, kSize);
    json framesJson = json::array();
    for (int i = 0; i < 3; ++i) {
        cairo_t* cr = picture.cr();
        // Laid down twice, because cairo_clip uses up the path before the border is stroked. The 6
        // pixel inset leaves room for the outer half of the 6 pixel border.
        auto frame = [&] { paint::roundedRect(cr, i * kSize + 6, 6, kSize - 12, kSize - 12, 28); };
        cairo_save(cr);
        frame();
        paint::set(cr, look_.outfit.mix(palette_["night"], 0.55));
        cairo_fill_preserve(cr);
        // The bust is cut by the frame's inside, its border drawn over the cut.
        cairo_clip(cr);
        Pose pose;
        pose.mouth = mouths[i];
        pose.lookX = look_.facingRight ? 0.5 : -0.5;
        pose.leftArm = -10, pose.rightArm = 10;
        // The head a little above the frame's middle whatever the build, the shoulders below.
        constexpr double kScale = 1.6, kHeadAt = kSize * 0.46;
        // Subtracting the scaled head centre puts the head at y 117.76 of 256 for each build.
        cairo_translate(cr, i * kSize + kSize / 2.0, kHeadAt - kScale * rig.headCentreY());
        cairo_scale(cr, kScale, kScale);
        rig.draw(cr, pose);
        cairo_restore(cr);
        frame();
        paint::set(cr, palette_.outline());
        cairo_set_line_width(cr, paint::kOutline * 2);
        cairo_stroke(cr);
        framesJson.push_back({{"name", names[i]}, {"rect", {i * kSize, 0, kSize, kSize}}});
    }
    picture.writePng(out / "portraits" / (id_ + ".png"));
    OutputFile::write(out / "portraits" / (id_ + ".json"),
                      json{{"pixelsPerUnit", 100}, {"frames", framesJson}}.dump(1) + "\n");
}

// Synthesises a 0.09 s blip; a description without a voice gets a steady 300 Hz square wave.
void CharacterBuilder::voice(const std::filesystem::path& out) const {
    const json v = d_.value("voice", json::object());
    const double pitch = v.value("pitch", 300.0), glide = v.value("glide", 1.0);
    const std::string wave = v.value("wave", "square");
    const double seconds = 0.09;
    std::vector<float> samples(std::size_t(seconds * kSampleRate));
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / kSampleRate, u = t / seconds;
        // glide is the factor the pitch approaches by the end: 300 Hz with glide 2 rises towards
        // 600 Hz, and 1 keeps it level.
        const double hz = pitch * std::pow(glide, u);
        // The phase is summed step by step because the frequency changes; computing it from t
        // times the current hz would bend the pitch wrongly. It is then wrapped into 0 to 1, which
        // the saw and square formulas rely on.
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        double s;
        if (wave == "sine") s = std::sin(2 * M_PI * phase) + 0.3 * std::sin(4 * M_PI * phase);
        else if (wave == "saw") s = 2 * phase - 1;
        else s = phase < 0.5 ? 0.8 : -0.8;
        // A 4 ms rise and a 20 ms fall bring both ends to near silence, so the sound does not
        // click.
        const double envelope = std::min(1.0, t / 0.004) * std::min(1.0, (seconds - t) / 0.02);
        samples[i] = float(0.35 * s * envelope);
    }
    WavWriter::write(out / "Audio" / ("voice-" + id_ + ".wav"), samples);
}

// The sheet comes first: it throws on a nearly empty frame before it writes anything, so such a
// character leaves no new files behind.
void CharacterBuilder::build(const std::filesystem::path& out) const {
    sheet(out);
    clips(out);
    OutputFile::write(out / "chars" / id_ / (id_ + ".controller"), controller("idle").dump(1) + "\n");
    // Each mood gets a complete controller of its own, named after the id and the mood, whose Idle
    // state plays the clip that clips() wrote under the mood's name.
    for (const auto& mood : d_.value("second", json::array())) {
        const std::string m = mood.get<std::string>();
        OutputFile::write(out / "chars" / id_ / (id_ + "-" + m + ".controller"), controller(m).dump(1) + "\n");
    }
    OutputFile::write(out / "chars" / (id_ + ".prefab"), prefab().dump(1) + "\n");
    icons(out);
    portrait(out);
    voice(out);
}

}  // namespace contentgen
