/*
 * Connects the installed ad service to an Ad_Panel and paints that panel. Attaching gives the
 * service two callbacks that open the panel; Update then advances its clock, and Draw reads its
 * state and lays out the banner and the full-screen ad from back to front. The callbacks hold a
 * pointer to this object, so it must stay at one address while attached, and the destructor
 * detaches.
 */
#include "platform/backend/sdl/Sdl_Ad_Presenter.h"

#include "platform/backend/sdl/Gl_Ui_Renderer.h"
#include "platform/external/Services.h"
#include "platform/external/Stand_In_Ad_Service.h"

#include <algorithm>
#include <cmath>
#include <string>

Sdl_Ad_Presenter::~Sdl_Ad_Presenter()
{
    Detach();
}

void Sdl_Ad_Presenter::Attach_To_Current_Service()
{
    Stand_In_Ad_Service& service = Services::Stand_In_Ads();
    // Makes repeated calls cheap: callbacks are installed again only when a different service
    // object is in place.
    if (&service == m_Service)
        return;
    m_Service = &service;
    // The finish callback moves into the panel, which from then on is responsible for reporting
    // the outcome to the service.
    service.Set_Rewarded_Presenter([this](const std::string& placement, std::function<void(bool)> finish)
                                   { m_Panel.Show_Rewarded(placement, std::move(finish)); });
    service.Set_Interstitial_Presenter([this](const std::string& placement)
                                       { m_Panel.Show_Interstitial(placement); });
}

void Sdl_Ad_Presenter::Detach()
{
    // Only the service we attached to, and only while it is still the installed one.
    if (m_Service && &Services::Stand_In_Ads() == m_Service)
    {
        // Empty functions replace the lambdas, which would otherwise call into a destroyed
        // presenter.
        m_Service->Set_Rewarded_Presenter({});
        m_Service->Set_Interstitial_Presenter({});
    }
    m_Service = nullptr;
}

void Sdl_Ad_Presenter::Update(float real_dt, Vec2 screen)
{
    m_Panel.Set_Screen(screen);
    m_Panel.Update(real_dt);
}

void Sdl_Ad_Presenter::Draw(Gl_Ui_Renderer& ui, Vec2 screen, const Rect& safe_area, bool banner_shown,
                            double seconds)
{
    // Sizes are written for a 540 by 960 screen and scaled by the smaller ratio, so they fit both
    // ways: 1080 by 1920 gives 2, while 1920 by 1080 gives 1.125 from its height.
    const float unit = std::min(screen.x / 540.0f, screen.y / 960.0f);
    if (banner_shown)
    {
        Rect banner = Ad_Panel::Banner(safe_area);
        ui.Fill(banner, {0.97f, 0.97f, 0.95f, 1.0f});
        // A thin line along the banner's upper edge, which lies at y + height because y runs up.
        ui.Fill({banner.x, banner.y + banner.height - 2.0f * unit, banner.width, 2.0f * unit},
                {0.8f, 0.8f, 0.8f, 1.0f});
        // Taking 0.7 of the height leaves 0.15 above and below, which is the y offset used for the
        // sprite.
        const float icon = banner.height * 0.7f;
        ui.Sprite({banner.x + banner.height * 0.2f, banner.y + banner.height * 0.15f, icon, icon}, "Trip");
        ui.Label("Stomp City - play the next city!",
                 {banner.x + icon * 1.4f, banner.y, banner.width - icon * 2.2f, banner.height},
                 banner.height * 0.34f, {0.2f, 0.2f, 0.25f, 1.0f}, true, Text_Anchor::Middle_Left);
        // Starting 26 units from the right edge with a width of 24 leaves a margin of 2, and 16
        // against 14 does the same at the top. The label below repeats this rectangle, so change
        // both together.
        ui.Fill({banner.x + banner.width - 26.0f * unit, banner.y + banner.height - 16.0f * unit,
                 24.0f * unit, 14.0f * unit},
                {0.2f, 0.6f, 0.95f, 1.0f}, 3.0f * unit);
        ui.Label("Ad",
                 {banner.x + banner.width - 26.0f * unit, banner.y + banner.height - 16.0f * unit,
                  24.0f * unit, 14.0f * unit},
                 10.0f * unit, Colour::White(), true);
    }
    if (!m_Panel.Showing())
        return;

    const bool rewarded = m_Panel.Kind() == Ad_Panel::e_Kind::Rewarded;
    const Rect whole{0.0f, 0.0f, screen.x, screen.y};
    // A stand-in "video": a gradient with a bouncing coin, so it visibly plays.
    ui.Fill(whole, {0.08f, 0.07f, 0.16f, 0.97f});
    const float t = m_Panel.Elapsed();
    const float card_w = screen.x * 0.84f, card_h = screen.y * 0.42f;
    const Rect card{(screen.x - card_w) * 0.5f, screen.y * 0.36f, card_w, card_h};
    ui.Fill(card, rewarded ? Colour{0.98f, 0.55f, 0.3f, 1.0f} : Colour{0.35f, 0.55f, 0.98f, 1.0f},
            28.0f * unit);
    // The absolute sine moves the coin up from its rest position and never below it, with a hop
    // about every second. Its lower edge rests at 0.3 of the card and rises by up to 0.18; with a
    // size of 0.42 its top reaches at most 0.9, so it stays on the card.
    const float bounce = std::fabs(std::sin(static_cast<float>(seconds) * 3.0f)) * card_h * 0.18f;
    const float coin = card_h * 0.42f;
    ui.Sprite({card.x + (card_w - coin) * 0.5f, card.y + card_h * 0.3f + bounce, coin, coin},
              rewarded ? "coin" : "Trip");
    ui.Label(rewarded ? "Rewarded video" : "Advertisement",
             {card.x, card.y + card_h * 0.04f, card_w, card_h * 0.2f}, 30.0f * unit, Colour::White(), true);

    // The countdown rounds up, so 2.3 seconds left reads as 3, and the floor of 1 avoids showing
    // "0 s" while closing is not yet possible.
    std::string status;
    if (rewarded)
        status = "Reward in " + std::to_string(m_Panel.Seconds_Left()) + " s";
    else if (!m_Panel.Close_Available())
        status =
            "You can close this ad in " +
            std::to_string(std::max(1, static_cast<int>(std::ceil(Ad_Panel::Interstitial_Close_Delay - t)))) +
            " s";
    else
        status = "Tap X to return to the game";
    ui.Label(status, {0.0f, card.y - 90.0f * unit, screen.x, 60.0f * unit}, 28.0f * unit, Colour::White(),
             false);
    if (rewarded)
    {
        // Progress of the video along the bottom.
        const float bar_w = screen.x * 0.7f, bar_h = 12.0f * unit;
        // Sits 120 units under the card, below the status line, which occupies 90 to 30 units
        // under it.
        const Rect bar{(screen.x - bar_w) * 0.5f, card.y - 120.0f * unit, bar_w, bar_h};
        ui.Fill(bar, {1, 1, 1, 0.25f}, bar_h * 0.5f);
        const float done = std::clamp(t / Ad_Panel::Rewarded_Seconds, 0.0f, 1.0f);
        // The filled part is at least as wide as it is high, since its corner radius is half the
        // height and a narrower shape could not hold the round ends. On a 540 by 960 screen the
        // bar is 378 wide and 12 high, so 1 percent would be 3.78 and is drawn as 12. At zero
        // nothing is drawn.
        if (done > 0.0f)
            ui.Fill({bar.x, bar.y, std::max(bar_h, bar_w * done), bar_h}, {1.0f, 0.82f, 0.2f, 1.0f},
                    bar_h * 0.5f);
        ui.Label("Closing now skips the reward", {0.0f, bar.y - 60.0f * unit, screen.x, 40.0f * unit},
                 20.0f * unit, {1, 1, 1, 0.6f}, false);
    }
    ui.Label(m_Panel.Placement(), {0.0f, screen.y * 0.06f, screen.x, 30.0f * unit}, 16.0f * unit,
             {1, 1, 1, 0.4f}, false);

    // Drawn last so that it lies on top, at the rectangle the panel itself supplies.
    if (m_Panel.Close_Available())
    {
        Rect close = m_Panel.Close_Button();
        ui.Sprite(close, "Close");
    }
}
