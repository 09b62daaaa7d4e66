/*
 * Turns the tutorial's JSON and its caption file into scenes of ready conversations. Parse loads
 * the captions into a table of its own, then walks scenes, conversations and sentences, replacing
 * caption keys by the four texts and control names by indexes. What it has seen of scenes and
 * steps is shared across the whole walk, so repeats are caught between scenes and gaps at the end.
 * ForScene then searches the result.
 */
#include "frontend/TutorialContent.hpp"

#include "frontend/MenuManager.hpp"
#include "frontend/StringTable.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>

using nlohmann::json;

namespace {

std::string At(const std::string& base, std::size_t i) {
    return base + "/" + std::to_string(i);
}

// The index is the position in `controls`, whose entry 0 is the empty one Parse puts there. Scene
// controls "a" and "b" therefore become 1 and 2, and 0 stays free to mean no control.
int ControlIndex(const ContentReader& r, const std::vector<std::string>& controls, const std::string& name,
                 const std::string& path) {
    const auto it = std::find(controls.begin(), controls.end(), name);
    if (it == controls.end()) r.Fail(path, "\"" + name + "\" is not in this scene's controls");
    return static_cast<int>(it - controls.begin());
}

} // namespace

TutorialContent TutorialContent::Parse(const std::string& file, const std::string& text,
                                       const std::string& captionsFile, const std::string& captions) {
    StringTable strings;
    strings.AddFile(captionsFile, captions);
    TutorialContent c;
    ContentReader r(file);
    const json root = r.Parse(text);
    const json& scenes = r.Array(root, "", "scenes");
    // Counts conversations per step over all scenes, not per scene.
    std::array<int, kSteps> seen{};
    std::set<int> sceneIndexes;
    for (std::size_t si = 0; si < scenes.size(); ++si) {
        const json& sj = scenes[si];
        const std::string sp = At("/scenes", si);
        TutorialScene ts;
        ts.scene = r.Int(sj, sp, "scene", 0, 99);
        if (!sceneIndexes.insert(ts.scene).second) r.Fail(sp + "/scene", "a second entry for this scene");
        // Without "stopUp" the limit is kSteps, which no id up to kSteps - 1 can reach, so the
        // check on ids below passes.
        ts.stopUp = r.Has(sj, "stopUp") ? r.Int(sj, sp, "stopUp", 1, kSteps) : kSteps;
        ts.controls.emplace_back(); // entry 0: none
        const std::vector<std::string> names = r.Names(sj, sp, "controls");
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (std::find(ts.controls.begin(), ts.controls.end(), names[i]) != ts.controls.end())
                r.Fail(At(sp + "/controls", i), "\"" + names[i] + "\" is listed twice");
            ts.controls.push_back(names[i]);
        }
        const json& convs = r.Array(sj, sp, "conversations");
        if (convs.empty()) r.Fail(sp + "/conversations", "a scene of the tutorial needs a conversation");
        for (std::size_t ci = 0; ci < convs.size(); ++ci) {
            const json& cj = convs[ci];
            const std::string cp = At(sp + "/conversations", ci);
            Scenes s;
            s.id = r.Int(cj, cp, "id", 0, kSteps - 1);
            if (s.id >= ts.stopUp)
                r.Fail(cp + "/id", "not below the scene's stopUp " + std::to_string(ts.stopUp));
            // The id indexes kGuideScenes here and `seen` below, so both rely on the range given
            // to r.Int above.
            const int expected = MenuManager::kGuideScenes[static_cast<std::size_t>(s.id)];
            if (expected != ts.scene)
                r.Fail(cp + "/id",
                       "step " + std::to_string(s.id) + " is played in scene " + std::to_string(expected));
            // The count is read before it is raised: the first conversation of a step sees 0 and
            // passes, the second sees 1 and fails.
            if (seen[static_cast<std::size_t>(s.id)]++)
                r.Fail(cp + "/id", "a second conversation for this step");
            s.name = r.Str(cj, cp, "name");
            const int level = r.Has(cj, "level") ? r.Int(cj, cp, "level", 0, 1000) : 0;
            const json& sentences = r.Array(cj, cp, "sentences");
            if (sentences.empty()) r.Fail(cp + "/sentences", "a conversation needs a sentence");
            for (std::size_t k = 0; k < sentences.size(); ++k) {
                const json& tj = sentences[k];
                const std::string tp = At(cp + "/sentences", k);
                if (!tj.is_object()) r.Fail(tp, "expected an object");
                // A misspelt field is refused rather than silently ignored, so a new sentence
                // field must be added to this list as well as read below.
                for (const auto& [key, value] : tj.items())
                    if (key != "say" && key != "hide" && key != "unlock" && key != "press" && key != "note")
                        r.Fail(tp + "/" + key, "unknown field");
                const std::string say = r.StrOr(tj, tp, "say");
                Localized texts;
                if (!say.empty()) {
                    const Localized* found = strings.Find(say);
                    // The dereference below relies on Fail not returning.
                    if (!found) r.Fail(tp + "/say", "no caption \"" + say + "\" in " + captionsFile);
                    texts = *found;
                }
                // Each pass adds one element to every one of these lists, even for a sentence
                // without "say", so index k means the same sentence in all of them.
                s.rus.push_back(texts[0]);
                s.eng.push_back(texts[1]);
                s.ua.push_back(texts[2]);
                s.ind.push_back(texts[3]);
                s.hideDialogue.push_back(r.BoolOr(tj, tp, "hide", false));
                ButtonsUnhide b;
                if (r.Has(tj, "unlock")) {
                    const std::vector<std::string> unlock = r.Names(tj, tp, "unlock");
                    for (std::size_t u = 0; u < unlock.size(); ++u)
                        b.buttonId.push_back(ControlIndex(r, ts.controls, unlock[u], At(tp + "/unlock", u)));
                }
                const std::string press = r.StrOr(tj, tp, "press");
                if (!press.empty()) b.lastButton = ControlIndex(r, ts.controls, press, tp + "/press");
                // A sentence without "say" is the marker; it may unlock controls but may not name
                // one to press.
                if (say.empty() && b.lastButton != 0)
                    r.Fail(tp + "/press", "the marker that hands over the controls waits for nothing");
                s.buttonUnhide.push_back(std::move(b));
            }
            // Pushed together with the level, so conversations[i] and levels[i] belong to each
            // other.
            ts.conversations.push_back(std::move(s));
            ts.levels.push_back(level);
        }
        c.scenes_.push_back(std::move(ts));
    }
    // Repeats were refused above, so passing this loop means exactly one conversation for each
    // step.
    for (int g = 0; g < kSteps; ++g)
        if (!seen[static_cast<std::size_t>(g)])
            r.Fail("/scenes", "no conversation for step " + std::to_string(g));
    return c;
}

TutorialContent TutorialContent::Load(const std::filesystem::path& file,
                                      const std::filesystem::path& captions) {
    return Parse(file.string(), ReadContentFile(file), captions.string(), ReadContentFile(captions));
}

// Parse refuses a second entry for a scene, so the first match is the only one. The pointer leads
// into scenes_ and must not outlive it; a scene without an entry gives nullptr.
const TutorialScene* TutorialContent::ForScene(int scene) const {
    for (const TutorialScene& s : scenes_)
        if (s.scene == scene) return &s;
    return nullptr;
}
