/*
 * Answers ad requests from scripted outcomes: a request is logged as text, and its result is
 * posted through Later to a following frame, where the impression is built and the listeners
 * inherited from Ad_Service are called. A rewarded video also ends in the caller's callback, with
 * the outcome read at the request or with what an installed presenter reports. Settings, banner
 * state and log are plain members without locks, so calls belong on the thread that runs the
 * queue.
 */
#include "platform/external/Stand_In_Ad_Service.h"

#include "platform/util/Main_Thread_Queue.h"

#include <utility>

namespace
{
// The enum value is the index into Revenues, whose size is taken from Medium_Rectangle; a format
// placed after that one would index past the end.
size_t Slot(Ad_Impression::e_Ad_Format format)
{
    return static_cast<size_t>(format);
}

const char* Ad_Unit_Of(Ad_Impression::e_Ad_Format format)
{
    switch (format)
    {
    case Ad_Impression::e_Ad_Format::Rewarded:
        return "stand_in_rewarded";
    case Ad_Impression::e_Ad_Format::Interstitial:
        return "stand_in_interstitial";
    case Ad_Impression::e_Ad_Format::Banner:
        return "stand_in_banner";
    case Ad_Impression::e_Ad_Format::Cross_Promo:
        return "stand_in_cross_promo";
    case Ad_Impression::e_Ad_Format::Medium_Rectangle:
        return "stand_in_mrec";
    }
    // Reached only by a value outside the cases above; with no default label, compilers can warn
    // when a new format is left out.
    return "stand_in";
}
} // namespace

// Revenues has no initialiser in the class, so a slot not assigned here would hold an
// indeterminate value.
Stand_In_Ad_Service::Stand_In_Ad_Service()
{
    // Typical eCPM-sized amounts, so revenue milestones are reached after a plausible number of ads.
    Revenues[Slot(Ad_Impression::e_Ad_Format::Rewarded)] = 0.02;
    // Amounts are per single impression: 0.01 is 10 per thousand, the rewarded 0.02 is 20, and the
    // banner's 0.0005 is 0.5.
    Revenues[Slot(Ad_Impression::e_Ad_Format::Interstitial)] = 0.01;
    Revenues[Slot(Ad_Impression::e_Ad_Format::Banner)] = 0.0005;
    Revenues[Slot(Ad_Impression::e_Ad_Format::Cross_Promo)] = 0.0;
    Revenues[Slot(Ad_Impression::e_Ad_Format::Medium_Rectangle)] = 0.002;
}

Stand_In_Ad_Service::~Stand_In_Ad_Service() = default;

// The lambda holds a raw `this`, so the weak handle must be checked before it is used: Alive dies
// with the service, and the queued call then does nothing. Callbacks get the service as a
// parameter and need not capture it themselves.
void Stand_In_Ad_Service::Later(int frames, std::function<void(Stand_In_Ad_Service&)> call)
{
    std::weak_ptr<int> alive = Alive;
    Main_Thread_Queue::Post_After_Frames(frames,
                                         [this, alive, call = std::move(call)]()
                                         {
                                             if (alive.lock())
                                                 call(*this);
                                         });
}

// Takes one of three routes: unavailable answers false on the next frame, a presenter lets the
// player decide, and otherwise the scripted outcome is reported after the delay. Unavailable is
// tested first, so it also overrides an installed presenter.
void Stand_In_Ad_Service::Show_Rewarded_Video(const std::string& placement, std::function<void(bool)> done)
{
    e_Rewarded_Outcome outcome = Rewarded_Outcome;
    if (outcome == e_Rewarded_Outcome::Unavailable)
    {
        Record("rewarded", placement, Outcome_Text(outcome));
        // Nothing to show, but the answer still comes back later, as the SDK's does.
        Later(1,
              [done = std::move(done)](Stand_In_Ad_Service&)
              {
                  if (done)
                      done(false);
              });
        return;
    }
    // On this route nothing is logged yet, because the outcome is known only at the end;
    // Finish_Rewarded writes the entry then.
    if (Present_Rewarded)
    {
        Later(
            Result_Delay_Frames,
            [placement, done = std::move(done)](Stand_In_Ad_Service& self)
            {
                // The presenter may have been taken away during the delay, and calling an empty
                // std::function would throw.
                if (!self.Present_Rewarded)
                {
                    self.Finish_Rewarded(placement, self.Rewarded_Outcome == e_Rewarded_Outcome::Watch, done);
                    return;
                }
                self.Call_Impression_Listeners(
                    self.Make_Impression(Ad_Impression::e_Ad_Format::Rewarded, placement));
                // Held by shared_ptr because std::function copies its captures: every copy of the
                // callback must see the same flag, or a second report would call `done` again.
                auto finished = std::make_shared<bool>(false);
                std::weak_ptr<int> alive = self.Alive;
                Stand_In_Ad_Service* service = &self;
                self.Present_Rewarded(placement,
                                      [service, alive, finished, placement, done](bool watched)
                                      {
                                          // A presenter may report twice or after a restart.
                                          if (*finished || !alive.lock())
                                              return;
                                          *finished = true;
                                          // Goes through the queue once more, so `done` does not
                                          // run inside the presenter's own call.
                                          service->Later(1, [placement, watched, done](Stand_In_Ad_Service& s)
                                                         { s.Finish_Rewarded(placement, watched, done); });
                                      });
            });
        return;
    }
    Record("rewarded", placement, Outcome_Text(outcome));
    // `outcome` is captured by value, so a script change during the delay leaves this request
    // alone. Listeners hear of the impression before `done` runs, whether the video was watched or
    // skipped.
    Later(Result_Delay_Frames,
          [placement, outcome, done = std::move(done)](Stand_In_Ad_Service& self)
          {
              self.Call_Impression_Listeners(
                  self.Make_Impression(Ad_Impression::e_Ad_Format::Rewarded, placement));
              if (done)
                  done(outcome == e_Rewarded_Outcome::Watch);
          });
}

// Logs before calling `done`, so a callback that reads the request log already finds this video in
// it.
void Stand_In_Ad_Service::Finish_Rewarded(const std::string& placement, bool watched,
                                          const std::function<void(bool)>& done)
{
    Record("rewarded", placement, watched ? "watch" : "skip");
    if (done)
        done(watched);
}

bool Stand_In_Ad_Service::Is_Rewarded_Available() const
{
    return Rewarded_Outcome != e_Rewarded_Outcome::Unavailable;
}

void Stand_In_Ad_Service::Show_Interstitial(const std::string& placement)
{
    e_Interstitial_Outcome outcome = Interstitial_Outcome;
    Record("interstitial", placement, Outcome_Text(outcome));
    if (outcome == e_Interstitial_Outcome::No_Fill)
        return;
    // The presenter is not waited for: both notifications follow in the same call, displayed
    // listeners first, and share one impression.
    Later(Result_Delay_Frames,
          [placement](Stand_In_Ad_Service& self)
          {
              if (self.Present_Interstitial)
                  self.Present_Interstitial(placement);
              Ad_Impression impression =
                  self.Make_Impression(Ad_Impression::e_Ad_Format::Interstitial, placement);
              self.Call_Interstitial_Displayed_Listeners(impression);
              self.Call_Impression_Listeners(impression);
          });
}

void Stand_In_Ad_Service::Show_Banner(const std::string& placement)
{
    if (Banner_Shown)
        return;
    Banner_Shown = true;
    // Numbers this showing so that a late result can tell it from a newer one. Show, hide and show
    // again within the delay gives 1, then 2: the first result finds the banner shown but 2 != 1
    // and stays silent, so one impression is reported.
    int show = ++Banner_Shows;
    Record("banner", placement, "show");
    Later(Result_Delay_Frames,
          [placement, show](Stand_In_Ad_Service& self)
          {
              // A banner hidden again before it loaded earns nothing.
              if (self.Banner_Shown && self.Banner_Shows == show)
                  self.Call_Impression_Listeners(
                      self.Make_Impression(Ad_Impression::e_Ad_Format::Banner, placement));
          });
}

void Stand_In_Ad_Service::Hide_Banner()
{
    if (!Banner_Shown)
        return;
    Banner_Shown = false;
    Record("banner", "", "hide");
}

bool Stand_In_Ad_Service::Is_Banner_Shown() const
{
    return Banner_Shown;
}

void Stand_In_Ad_Service::Set_Rewarded_Outcome(e_Rewarded_Outcome outcome)
{
    Rewarded_Outcome = outcome;
}

Stand_In_Ad_Service::e_Rewarded_Outcome Stand_In_Ad_Service::Get_Rewarded_Outcome() const
{
    return Rewarded_Outcome;
}

void Stand_In_Ad_Service::Set_Interstitial_Outcome(e_Interstitial_Outcome outcome)
{
    Interstitial_Outcome = outcome;
}

void Stand_In_Ad_Service::Set_Result_Delay_Frames(int frames)
{
    // Zero and negative values become 1. Requests already posted keep the delay they were queued
    // with.
    Result_Delay_Frames = frames < 1 ? 1 : frames;
}

void Stand_In_Ad_Service::Set_Revenue(Ad_Impression::e_Ad_Format format, double revenue)
{
    Revenues[Slot(format)] = revenue;
}

// An empty function brings back the scripted outcomes.
void Stand_In_Ad_Service::Set_Rewarded_Presenter(Rewarded_Presenter presenter)
{
    Present_Rewarded = std::move(presenter);
}

void Stand_In_Ad_Service::Set_Interstitial_Presenter(Interstitial_Presenter presenter)
{
    Present_Interstitial = std::move(presenter);
}

std::vector<Ad_Request> Stand_In_Ad_Service::Take_Requests()
{
    return Request_Log.Take();
}

const char* Stand_In_Ad_Service::Outcome_Text(e_Rewarded_Outcome outcome)
{
    switch (outcome)
    {
    case e_Rewarded_Outcome::Watch:
        return "watch";
    case e_Rewarded_Outcome::Skip:
        return "skip";
    case e_Rewarded_Outcome::Unavailable:
        return "unavailable";
    }
    return "unavailable";
}

const char* Stand_In_Ad_Service::Outcome_Text(e_Interstitial_Outcome outcome)
{
    return outcome == e_Interstitial_Outcome::Show ? "show" : "no_fill";
}

// Compares with Outcome_Text, so the spellings live in one place; the match is exact, and "Watch"
// gives nothing.
std::optional<Stand_In_Ad_Service::e_Rewarded_Outcome>
Stand_In_Ad_Service::Parse_Rewarded_Outcome(std::string_view text)
{
    for (auto outcome :
         {e_Rewarded_Outcome::Watch, e_Rewarded_Outcome::Skip, e_Rewarded_Outcome::Unavailable})
    {
        if (text == Outcome_Text(outcome))
            return outcome;
    }
    return std::nullopt;
}

std::optional<Stand_In_Ad_Service::e_Interstitial_Outcome>
Stand_In_Ad_Service::Parse_Interstitial_Outcome(std::string_view text)
{
    for (auto outcome : {e_Interstitial_Outcome::Show, e_Interstitial_Outcome::No_Fill})
    {
        if (text == Outcome_Text(outcome))
            return outcome;
    }
    return std::nullopt;
}

// The log trims itself on Push: with 20000 untaken requests, the oldest 10000 go before the new
// one is added, leaving 10001.
void Stand_In_Ad_Service::Record(std::string kind, const std::string& placement, std::string outcome)
{
    Request_Log.Push({std::move(kind), placement, std::move(outcome)});
}

Ad_Impression Stand_In_Ad_Service::Make_Impression(Ad_Impression::e_Ad_Format format,
                                                   const std::string& placement) const
{
    Ad_Impression impression;
    impression.Format = format;
    impression.Ad_Unit = Ad_Unit_Of(format);
    impression.Placement = placement;
    // Read when the result is due, not when the ad was requested, so Set_Revenue during the delay
    // still changes this amount.
    impression.Revenue = Revenues[Slot(format)];
    impression.Network = "Stand_In_Network";
    return impression;
}
