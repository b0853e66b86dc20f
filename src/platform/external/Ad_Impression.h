#pragma once

#include <string>

// One displayed ad as the mediation service reports it, with the revenue it earned.
struct Ad_Impression
{
    enum class e_Ad_Format
    {
        Rewarded,
        Interstitial,
        Banner,
        Cross_Promo,
        Medium_Rectangle
    };

    e_Ad_Format Format = e_Ad_Format::Interstitial;
    std::string Ad_Unit;
    std::string Placement;
    double Revenue = 0.0;
    std::string Network;

    static const char* Format_Text(e_Ad_Format format);
    std::string To_Json_Text() const;
};
