#pragma once
// Stands in for the ad gateway, which lives above the layers these tests cover: it grants every
// reward at once and keeps the last one, as the gateway does, so a test can grant it again.

#include "core/RewardedAd.hpp"

class FakeAdGateway {
  public:
    int requests = 0;

    void GrantAgain() {
        if (last_) last_();
    }

  private:
    RewardGrant last_;
    eng::ScopedListener listening_ = RewardRequested().Listen([this](const RewardGrant& grant) {
        ++requests;
        last_ = grant;
        grant();
    });
};
