// The publisher's ad service as the ads facade sees it: readiness, rewarded ads with callbacks,
// interstitials.
#pragma once

#include <functional>
#include <string_view>

class IAdService {
public:
    virtual ~IAdService() = default;
    virtual bool IsRewardADReady() = 0;
    virtual bool IsInterstitialCanShow() = 0;
    // `done` runs once after the reward is earned; `failed` when nothing could be shown; neither when the
    // player closes the ad early.
    virtual void ShowRewardAD(std::string_view name, std::function<void()> done,
                              std::function<void()> failed) = 0;
    virtual void ShowInterstitialAD() = 0;
    virtual void ShowBannerAD() = 0;
    virtual void HideBannerAD() = 0;
    // The permanent removal was bought: the service stops pacing interstitials and showing them.
    virtual void RemoveAds() {}
};

// Until an ad service is attached there is honestly no advertisement to show.
class NoAdService final : public IAdService {
public:
    bool IsRewardADReady() override { return false; }
    bool IsInterstitialCanShow() override { return false; }
    void ShowRewardAD(std::string_view, std::function<void()>, std::function<void()> failed) override {
        if (failed) failed();
    }
    void ShowInterstitialAD() override {}
    void ShowBannerAD() override {}
    void HideBannerAD() override {}
};
