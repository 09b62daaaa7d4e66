#pragma once
// The first-launch questions: language, terms of use, consent to data processing, asked in this order
// and only until each is answered. Decided afresh every time the save record is loaded (at launch, and
// when a cloud copy replaced it), so a launch that stopped half-way resumes at the first open question.
// When all are answered the ad gateway is told.
//
// One per process; it survives scene loads. The panels belong to the start scene: a start scene built
// again (back home from the battle) brings its own manager, which hands its panels to the surviving one
// and removes itself.

#include "core/InventorySaver.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Ref.hpp"
#include "platform/media/Animator.hpp"
#include "services/MonetizeManager.hpp"

class FirstEnterManager : public eng::Component, public IDataLoadedListener {
  public:
    static inline FirstEnterManager* Instance = nullptr;
    // The animator parameter of the language picker that closes it (true) or opens it (false).
    static inline const int Close = eng::Animator::StringToHash("Close");

    eng::Ref<MonetizeManager> monetizeManager; // unset: the process's ad gateway
    eng::Ref<eng::GameObject> localizationObject;
    eng::Ref<eng::Animator> localizationAnimator;
    eng::Ref<eng::GameObject> termsOfUseObject;
    eng::Ref<eng::GameObject> gdprObject;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Called by the save store when the record was loaded or replaced.
    void OnDataLoaded() override;
    // The language picker's confirm control (after the language was saved).
    void OnLocalizeComplete();
    // The accept control of the terms panel.
    void OnTermsOfUseAccepted();
    // The two answers of the consent panel; refusing ends the questions exactly like accepting.
    void OnGdprSet(bool set);

    // True once the questions were decided for a loaded record.
    bool told() const noexcept { return told_; }

  private:
    static bool Has(SaveKey key);
    void TellIfLoaded();
    void ShowPanels(bool localization, bool terms, bool gdpr);
    void Complete();

    bool told_ = false;
};
