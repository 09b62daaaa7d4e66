/*
 * Runs the picker on fixed steps. Start turns the entries' places into content positions;
 * FixedUpdate first puts the content back where the record left it, then on each step picks the
 * nearest entry, rescales them all and eases the content towards the pick. SaveLanguage writes the
 * pick and its position to the record and has the scene's localized pieces read it again.
 */
#include "frontend/LanguagueSet.hpp"

#include "core/CoreKeys.hpp"
#include "core/InventorySaver.hpp"
#include "frontend/FrontendKeys.hpp"
#include "frontend/LanguageMark.hpp"
#include "frontend/LanguagueImage.hpp"
#include "frontend/Localization.hpp"
#include "platform/engine/Find.hpp"
#include "platform/engine/Time.hpp"

#include <algorithm>
#include <limits>

float LanguagueSet::SmoothStep(float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    return 3.0f * k * k - 2.0f * k * k * k;
}

void LanguagueSet::Start() {
    langPos.assign(languages.size(), eng::Vec2{});
    langScale.assign(languages.size(), eng::Vec2{1.0f, 1.0f});
    for (std::size_t i = 0; i < languages.size(); ++i) {
        if (!languages[i]) continue;
        const eng::Vec3& p = languages[i]->transform.localPosition;
        // The content moves opposite to the entry: one at x = 300 is centred with the content at
        // -300. Entry 0 keeps position 0 wherever it lies.
        if (i >= 1) langPos[i] = eng::Vec2{-p.x, -p.y};
        const eng::Vec3& s = languages[i]->transform.localScale;
        langScale[i] = eng::Vec2{s.x, s.y};
    }
    contentPos.x = InventorySaver::Store().GetFloat(FrontendKeys::Content, 0.0f);
}

void LanguagueSet::FixedUpdate() {
    if (!content || languages.empty()) return;
    const eng::Vec2 at = content->anchoredPosition();
    if (!first) {
        const float dx = at.x - contentPos.x, dy = at.y - contentPos.y;
        // Until the content reads back within 0.00001 of the stored position, no entry is picked,
        // so selectedLang is not taken from the unrestored place.
        if (dx * dx + dy * dy >= 1e-10f) {
            content->SetAnchoredPosition(contentPos); // reopened on the saved language, no visible scroll
            return;
        }
        first = true;
    }

    float n = std::numeric_limits<float>::max();
    const float h = SmoothStep(scaleSpeed * eng::Time::fixedDeltaTime());
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const float d = std::abs(at.x - langPos[i].x);
        // Strictly nearer, so of two entries at equal distance the earlier one wins.
        if (d < n) {
            n = d;
            selectedLang = static_cast<int>(i);
        }
        // Nearer entries grow: scaleOffset * 99 / d, kept within 0.5..1, plus 0.3.
        float s;
        // With scaleOffset 1, d = 132 gives 0.75 and a target scale of 1.05; from 198 outwards the
        // target stays at 0.8.
        if (d > 0.0f) {
            s = scaleOffset * (1.0f / (d / 99.0f));
        } else {
            // Right on the centre the quotient is infinite: take the bound it tends to. A zero
            // factor would give 0 * infinity, a scale that is not a number, so it takes the floor.
            s = scaleOffset > 0.0f ? 1.0f : (scaleOffset < 0.0f ? 0.5f : 0.0f);
        }
        const float t = std::clamp(s, 0.5f, 1.0f) + 0.3f;
        eng::Vec2& scale = langScale[i];
        scale.x = scale.x * (1.0f - h) + t * h;
        scale.y = scale.y * (1.0f - h) + t * h;
        if (languages[i]) languages[i]->transform.localScale = eng::Vec3{scale.x, scale.y, 0.0f};
    }

    if (scrolling) return;
    // A fixed step of 0.02 s gives k of about 0.0012, so an entry 100 away draws the content only
    // 0.12 closer in that step.
    const float k = SmoothStep(eng::Time::fixedDeltaTime());
    contentVector.x = at.x * (1.0f - k) + langPos[static_cast<std::size_t>(selectedLang)].x * k;
    content->SetAnchoredPosition(contentVector);
}

void LanguagueSet::SaveLanguage() {
    InventorySaver& inv = InventorySaver::Store();
    if (selectedLang == inv.GetInt(CoreKeys::Languague, 0)) return;
    if (selectedLang < 0 || static_cast<std::size_t>(selectedLang) >= langPos.size()) return; // not started
    // Stored before UpdateLanguages, because the refreshed pieces take the language from the
    // record, not from selectedLang.
    inv.SetInt(CoreKeys::Languague, selectedLang);
    inv.SetFloat(FrontendKeys::Content, langPos[static_cast<std::size_t>(selectedLang)].x);
    UpdateLanguages();
}

void LanguagueSet::UpdateLanguages() {
    for (Localization* l : eng::FindObjectsOfType<Localization>())
        l->ChangeLang();
    for (LanguagueImage* l : eng::FindObjectsOfType<LanguagueImage>())
        l->ChangeLang();
    for (LanguageMark* l : eng::FindObjectsOfType<LanguageMark>())
        l->ChangeLang();
}
