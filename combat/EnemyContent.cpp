/*
 * Turns the enemy and clip texts into checked tables whose entries point at the clip sets they
 * play. Parse reads the clips first, checks the enemies and the boss against them, and finally
 * calls Relink to set the pointers. Those pointers aim into the object's own storage, so copying
 * has to relink while moving does not. The enemy text is kept after parsing so that FailAt can
 * still report a line number to tables checked later.
 */
#include "combat/EnemyContent.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

using nlohmann::json;

namespace {

std::string Path(const std::string& base, std::size_t i) {
    return base + "/" + std::to_string(i);
}

// Ends in Fail with no return after it, so it relies on Fail not returning.
EnemyKind KindOf(const ContentReader& r, const json& ej, const std::string& ep) {
    std::string k = r.Str(ej, ep, "kind");
    if (k == "ordinary") return EnemyKind::Ordinary;
    if (k == "epic") return EnemyKind::Epic;
    if (k == "passive") return EnemyKind::Passive;
    if (k == "fuse") return EnemyKind::Fuse;
    r.Fail(ep + "/kind", "\"" + k + "\" is not one of ordinary, epic, passive, fuse");
}

// Stops at the first problem, so the returned list holds only enemies that passed the checks.
// Their `clips` pointers are still null; Relink fills them once the sets sit in their final owner.
std::vector<EnemyDef> ParseEnemies(const EnemySources& src, const std::vector<ClipSet>& sets) {
    ContentReader r(src.enemiesFile);
    json root = r.Parse(src.enemiesText);
    const json& arr = r.Array(root, "", "enemies");
    if (arr.empty()) r.Fail("/enemies", "no enemies");
    std::vector<EnemyDef> out;
    std::set<std::string> ids;
    auto checkIcon = [&](const std::string& icon, const std::string& p) {
        // The name's form is checked before it becomes part of a file path. Without an icon
        // directory this is the only check made.
        if (!IsIconName(icon)) r.Fail(p, "\"" + icon + "\" is not an icon name");
        if (src.iconDir && !std::filesystem::exists(*src.iconDir / (icon + ".svg")))
            r.Fail(p, "no icon \"" + icon + "\" in " + src.iconDir->string());
    };
    for (size_t i = 0; i < arr.size(); ++i) {
        const json& ej = arr[i];
        std::string ep = Path("/enemies", i);
        EnemyDef e;
        e.id = r.Str(ej, ep, "id");
        if (!IsLowerIdentifier(e.id)) r.Fail(ep + "/id", "\"" + e.id + "\" is not a lower-case identifier");
        // insert reports false for an id already seen. Unique ids let FindEnemy stop at its first
        // match.
        if (!ids.insert(e.id).second) r.Fail(ep + "/id", "\"" + e.id + "\" appears twice");
        e.name = r.Texts(ej, ep, "name");
        e.icon = r.Str(ej, ep, "icon");
        checkIcon(e.icon, ep + "/icon");
        e.tint = r.Color(ej, ep, "tint");
        e.scale = r.FloatOr(ej, ep, "scale", 1, 0.2f, 3);
        e.kind = KindOf(r, ej, ep);
        // Derived from the kind and not read from the file, so the two cannot disagree.
        e.epic = e.kind == EnemyKind::Epic;
        e.hpMult = r.Int(ej, ep, "hpMult", 1, 100000);
        e.damageMult = r.Int(ej, ep, "damageMult", 1, 100000);
        e.expMult = r.Int(ej, ep, "expMult", 1, 100000);
        e.goldMult = r.Int(ej, ep, "goldMult", 1, 100000);
        const bool fuse = e.kind == EnemyKind::Fuse;
        // A fuse enemy needs the fuse fields and the others need the pause fields; the group that
        // does not apply is not read and keeps the defaults from EnemyDef.
        if (fuse) {
            e.tickToBoom = r.Int(ej, ep, "tickToBoom", 1, 1000);
            e.timeToDie = r.Float(ej, ep, "timeToDie", 0.5f, 120);
            e.afterWakeTime = r.Float(ej, ep, "afterWakeTime", 0, 30);
        } else {
            e.timeToAtackMin = r.Float(ej, ep, "timeToAtackMin", 0.2f, 60);
            e.timeToAtackMax = r.Float(ej, ep, "timeToAtackMax", 0.2f, 60);
            if (e.timeToAtackMax < e.timeToAtackMin)
                r.Fail(ep + "/timeToAtackMax", "is below timeToAtackMin");
        }
        e.suicideAtack = r.BoolOr(ej, ep, "suicideAtack", false);
        e.helpersDoNotAttack = r.BoolOr(ej, ep, "helpersDoNotAttack", false);
        e.skillDoNotAttack = r.BoolOr(ej, ep, "skillDoNotAttack", false);
        e.atackEffect = r.StrOr(ej, ep, "atackEffect");
        if (!e.atackEffect.empty()) checkIcon(e.atackEffect, ep + "/atackEffect");
        if (e.suicideAtack && e.atackEffect.empty())
            r.Fail(ep + "/atackEffect", "an exploding enemy needs its explosion effect");
        e.animation = r.Str(ej, ep, "animation");
        // Searched by name in the sets passed in, since `e.clips` is not linked yet.
        auto set =
            std::find_if(sets.begin(), sets.end(), [&](const ClipSet& s) { return s.name == e.animation; });
        if (set == sets.end())
            r.Fail(ep + "/animation", "no clip set \"" + e.animation + "\" in " + src.clipsFile);
        if (fuse) {
            // The fuse enemy leaves only through its animations: the explosion at the end of "boom",
            // the removal at the end of "die".
            const AnimClip* boom = set->Find("boom");
            if (!boom || !boom->FindEvent("InstEffect"))
                r.Fail(ep + "/animation",
                       "clip set \"" + e.animation + "\" needs a \"boom\" clip with an \"InstEffect\" event");
            if (!set->Find("die")->FindEvent("DestroyEnemy"))
                r.Fail(ep + "/animation",
                       "clip set \"" + e.animation + "\" needs a \"DestroyEnemy\" event in its \"die\" clip");
        } else {
            // The landing moment comes from the clip's event, so a non-fuse set must have an
            // "atack" clip with a "hit" event. A hit at 0.4 seconds requires a timeToAtackMin of
            // at least 0.8.
            e.animAtackTime = set->Find("atack")->FindEvent("hit")->time;
            // The enemy ignores taps from the start of its strike until the next pause begins, so the
            // wind-up must stay well inside the shortest pause or the enemy becomes nearly untouchable.
            if (e.animAtackTime * 2 > e.timeToAtackMin)
                r.Fail(ep + "/timeToAtackMin",
                       "shorter than twice the strike wind-up of clip set \"" + e.animation + "\"");
        }
        out.push_back(std::move(e));
    }
    return out;
}

// The boss's look; it needs the boss clips of the clip file.
std::optional<BossDef> ParseBoss(const EnemySources& src, bool hasClips) {
    ContentReader r(src.enemiesFile);
    json root = r.Parse(src.enemiesText);
    // A file with no boss is valid and gives an empty result, but a boss that is present must pass
    // the checks below.
    if (!r.Has(root, "boss")) return std::nullopt;
    const json& bj = r.Get(root, "", "boss");
    const std::string bp = "/boss";
    if (!bj.is_object()) r.Fail(bp, "expected an object");
    BossDef b;
    b.name = r.Texts(bj, bp, "name");
    b.icon = r.Str(bj, bp, "icon");
    if (!IsIconName(b.icon)) r.Fail(bp + "/icon", "\"" + b.icon + "\" is not an icon name");
    if (src.iconDir && !std::filesystem::exists(*src.iconDir / (b.icon + ".svg")))
        r.Fail(bp + "/icon", "no icon \"" + b.icon + "\" in " + src.iconDir->string());
    b.tint = r.Color(bj, bp, "tint");
    b.scale = r.FloatOr(bj, bp, "scale", 2, 0.5f, 3);
    if (!hasClips) r.Fail(bp, "no \"boss\" clips in " + src.clipsFile);
    return b;
}

} // namespace

EnemyContent EnemyContent::Parse(const EnemySources& src) {
    EnemyContent c;
    // The clips come first because the enemies' animation names and strike times are checked
    // against them.
    c.clipSets_ = ClipContent::Parse(src.clipsFile, src.clipsText);
    c.enemies_ = ParseEnemies(src, c.clipSets_);
    // Held by shared_ptr, so the set keeps its address when the content object is moved or copied.
    if (std::optional<ClipSet> clips = ClipContent::ParseBoss(src.clipsFile, src.clipsText))
        c.bossClips_ = std::make_shared<const ClipSet>(std::move(*clips));
    c.boss_ = ParseBoss(src, c.bossClips_ != nullptr);
    c.enemiesFile_ = src.enemiesFile;
    c.enemiesText_ = src.enemiesText;
    // Has to come after the sets, enemies and boss are in place. Returning `c` by move keeps the
    // links good, because a moved vector hands over its buffer and the elements stay where they
    // are.
    c.Relink();
    return c;
}

EnemyContent EnemyContent::Load(const std::filesystem::path& dir,
                                std::optional<std::filesystem::path> iconDir) {
    EnemySources s;
    // The full path serves both to read the file and to name it in error messages.
    s.clipsFile = (dir / "clips.json").string();
    s.enemiesFile = (dir / "enemies.json").string();
    s.clipsText = ReadContentFile(s.clipsFile);
    s.enemiesText = ReadContentFile(s.enemiesFile);
    s.iconDir = std::move(iconDir);
    return Parse(s);
}

EnemyContent::EnemyContent(const EnemyContent& other)
    : clipSets_(other.clipSets_), enemies_(other.enemies_), bossClips_(other.bossClips_), boss_(other.boss_),
      enemiesFile_(other.enemiesFile_), enemiesText_(other.enemiesText_) {
    // The copied enemies still point into the other object's clip sets and would dangle once it is
    // gone, so they are aimed at this object's own copies.
    Relink();
}

EnemyContent& EnemyContent::operator=(const EnemyContent& other) {
    if (this != &other) {
        clipSets_ = other.clipSets_;
        enemies_ = other.enemies_;
        bossClips_ = other.bossClips_;
        boss_ = other.boss_;
        enemiesFile_ = other.enemiesFile_;
        enemiesText_ = other.enemiesText_;
        Relink();
    }
    return *this;
}

// Looks the sets up again by name. It must run after `clipSets_` is copied or refilled, as that
// gives the sets new addresses.
void EnemyContent::Relink() {
    for (auto& e : enemies_)
        e.clips = FindClipSet(e.animation);
    if (boss_) boss_->clips = bossClips_.get();
}

// Returns nullptr for an unknown id. The pointer stays usable only while this object keeps its
// current enemy list.
const EnemyDef* EnemyContent::FindEnemy(const std::string& id) const {
    for (const auto& e : enemies_)
        if (e.id == id) return &e;
    return nullptr;
}

const ClipSet* EnemyContent::FindClipSet(const std::string& name) const {
    for (const auto& s : clipSets_)
        if (s.name == name) return &s;
    return nullptr;
}

void EnemyContent::FailAt(std::size_t index, const std::string& field, const std::string& problem) const {
    // Index 2 with field "id" gives "/enemies/2/id", the same form the parser uses; the index
    // itself is not checked against the list.
    const std::string path = Path("/enemies", index) + "/" + field;
    throw ContentError(enemiesFile_, ContentLine(enemiesText_, path), path, problem);
}
