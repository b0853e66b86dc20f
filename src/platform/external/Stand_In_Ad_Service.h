#pragma once

#include "platform/external/Ad_Request.h"
#include "platform/external/Ad_Service.h"
#include "platform/external/Event_Backlog.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Ad mediation without ad networks, steered by tests and scenarios. Like a real SDK it answers a
// few frames later through Main_Thread_Queue and reports an impression for every ad it displays.
// With a presenter installed (the windowed game), the player's action decides a rewarded video
// instead of the scripted outcome.
class Stand_In_Ad_Service final : public Ad_Service
{
public:
    enum class e_Rewarded_Outcome
    {
        Watch,
        Skip,
        Unavailable
    };
    enum class e_Interstitial_Outcome
    {
        Show,
        No_Fill
    };

    // Shows the video; the presenter calls `finish` once with whether it was watched to the end.
    using Rewarded_Presenter =
        std::function<void(const std::string& placement, std::function<void(bool watched)> finish)>;
    // Shows an interstitial; nothing is reported back.
    using Interstitial_Presenter = std::function<void(const std::string& placement)>;

    static constexpr int Default_Result_Delay_Frames = 3;
    // Untaken requests beyond this are dropped in time, so an unattended run stays small.
    static constexpr size_t Max_Kept_Requests = 10000;

    Stand_In_Ad_Service();
    ~Stand_In_Ad_Service() override;
    Stand_In_Ad_Service(const Stand_In_Ad_Service&) = delete;
    Stand_In_Ad_Service& operator=(const Stand_In_Ad_Service&) = delete;

    void Show_Rewarded_Video(const std::string& placement, std::function<void(bool)> done) override;
    bool Is_Rewarded_Available() const override;
    void Show_Interstitial(const std::string& placement) override;
    void Show_Banner(const std::string& placement) override;
    void Hide_Banner() override;
    bool Is_Banner_Shown() const override;

    // Outcomes apply to requests made from now on; requests already made keep theirs.
    void Set_Rewarded_Outcome(e_Rewarded_Outcome outcome);
    e_Rewarded_Outcome Get_Rewarded_Outcome() const;
    void Set_Interstitial_Outcome(e_Interstitial_Outcome outcome);
    // Frames between a request and its result (at least 1).
    void Set_Result_Delay_Frames(int frames);
    void Set_Revenue(Ad_Impression::e_Ad_Format format, double revenue);

    void Set_Rewarded_Presenter(Rewarded_Presenter presenter);
    void Set_Interstitial_Presenter(Interstitial_Presenter presenter);

    const std::vector<Ad_Request>& Requests() const { return Request_Log.Items(); }
    // The requests so far, oldest first; the log starts empty again.
    std::vector<Ad_Request> Take_Requests();

    static const char* Outcome_Text(e_Rewarded_Outcome outcome);
    static const char* Outcome_Text(e_Interstitial_Outcome outcome);
    // "watch", "skip", "unavailable" / "show", "no_fill"; nothing for any other text.
    static std::optional<e_Rewarded_Outcome> Parse_Rewarded_Outcome(std::string_view text);
    static std::optional<e_Interstitial_Outcome> Parse_Interstitial_Outcome(std::string_view text);

private:
    e_Rewarded_Outcome Rewarded_Outcome = e_Rewarded_Outcome::Watch;
    e_Interstitial_Outcome Interstitial_Outcome = e_Interstitial_Outcome::Show;
    int Result_Delay_Frames = Default_Result_Delay_Frames;
    // One per format, the last of which is Medium_Rectangle.
    std::array<double, static_cast<size_t>(Ad_Impression::e_Ad_Format::Medium_Rectangle) + 1> Revenues;
    bool Banner_Shown = false;
    int Banner_Shows = 0;
    Rewarded_Presenter Present_Rewarded;
    Interstitial_Presenter Present_Interstitial;
    Event_Backlog<Ad_Request> Request_Log{Max_Kept_Requests};
    // Calls posted for later hold a weak handle, so a service replaced meanwhile is not touched.
    std::shared_ptr<int> Alive = std::make_shared<int>(0);

    void Record(std::string kind, const std::string& placement, std::string outcome);
    Ad_Impression Make_Impression(Ad_Impression::e_Ad_Format format, const std::string& placement) const;
    void Later(int frames, std::function<void(Stand_In_Ad_Service&)> call);
    void Finish_Rewarded(const std::string& placement, bool watched, const std::function<void(bool)>& done);
};
