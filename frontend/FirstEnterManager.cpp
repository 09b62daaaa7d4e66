#include "frontend/FirstEnterManager.hpp"

#include "core/CoreKeys.hpp"
#include "frontend/FrontendKeys.hpp"
#include "platform/engine/Singleton.hpp"
#include "platform/services/DebugManager.hpp"

namespace {
eng::DebugManager& Debug() {
    return eng::DebugManager::Current();
}
} // namespace

void FirstEnterManager::Awake() {
    if (Instance && Instance != this) {
        // The start scene was built again: its panels replace the survivor's, which are gone with the
        // previous start scene, so a record loaded later can still ask its questions.
        FirstEnterManager* keeper = Instance;
        keeper->localizationObject = localizationObject;
        keeper->localizationAnimator = localizationAnimator;
        keeper->termsOfUseObject = termsOfUseObject;
        keeper->gdprObject = gdprObject;
        if (monetizeManager) keeper->monetizeManager = monetizeManager;
    }
    if (!eng::ClaimSingleInstance(Instance, this)) return;
    gameObject()->DontDestroyOnLoad();
    // Decide before any localized text of the scene starts: the first one to start on a new install
    // stores a default language, which would hide the language question.
    TellIfLoaded();
}

void FirstEnterManager::TellIfLoaded() {
    // Without a live store there is no record to decide the questions on.
    if (Instance != this || !InventorySaver::Exists()) return;
    InventorySaver& store = InventorySaver::Store();
    if (!store.firstEnterManager) store.firstEnterManager = eng::Ref<eng::Component>(this);
    // The store loads its record when it is created; when that happened before this manager existed,
    // nobody was there to hear it, so the questions are decided now.
    if (!told_) OnDataLoaded();
}

void FirstEnterManager::Start() {
    TellIfLoaded(); // a store made after this manager and not told of it
}

void FirstEnterManager::OnDestroy() {
    eng::ReleaseSingleInstance(Instance, this);
}

bool FirstEnterManager::Has(SaveKey key) {
    return InventorySaver::Store().HasKey(key);
}

void FirstEnterManager::ShowPanels(bool localization, bool terms, bool gdpr) {
    if (localizationObject) localizationObject->SetActive(localization);
    if (termsOfUseObject) termsOfUseObject->SetActive(terms);
    if (gdprObject) gdprObject->SetActive(gdpr);
}

void FirstEnterManager::Complete() {
    ShowPanels(false, false, false);
    MonetizeManager* gateway = monetizeManager ? monetizeManager.get() : MonetizeManager::monetize;
    if (gateway) gateway->OnComplianceSet();
}

void FirstEnterManager::OnDataLoaded() {
    told_ = true;
    if (!Has(CoreKeys::Languague)) {
        ShowPanels(true, false, false);
        if (localizationAnimator) localizationAnimator->SetBool(Close, false);
        Debug().Log("Show Set Language Panel");
        return;
    }
    OnLocalizeComplete();
}

void FirstEnterManager::OnLocalizeComplete() {
    const bool terms = Has(FrontendKeys::TermsOfUse);
    if (terms && Has(FrontendKeys::GdprCompliance)) {
        Complete();
    } else if (terms) {
        ShowPanels(true, false, true);
        Debug().Log("Show GDPR Compliance");
    } else {
        ShowPanels(true, true, false);
        Debug().Log("Show Terms of Use Panel");
    }
}

void FirstEnterManager::OnTermsOfUseAccepted() {
    InventorySaver::Store().SetBool(FrontendKeys::TermsOfUse, true);
    if (Has(FrontendKeys::GdprCompliance)) {
        Complete();
        return;
    }
    ShowPanels(true, false, true);
    Debug().Log("Show GDPR Compliance");
}

void FirstEnterManager::OnGdprSet(bool set) {
    InventorySaver::Store().SetBool(FrontendKeys::GdprCompliance, set);
    Complete();
}
