#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The content folder's settings.json: the physics step, the physics layers with the pairs
// that do not collide, and the event token of each attribution milestone. A missing file means the defaults;
// a malformed one is an error naming the file. The engine and physics take their values from Current().
class Content_Settings
{
public:
    static constexpr int Max_Layers = 32; // one bit each in a collision mask
    static constexpr double Min_Fixed_Step = 0.001;
    static constexpr double Max_Fixed_Step = 0.1;

    float Fixed_Step = 0.02f;
    std::vector<std::string> Layers{"Default"};
    std::vector<std::pair<int, int>> Ignored_Pairs; // layer indices, as listed
    // Attribution milestone role ("Level_10_Reached", ...) and its six-character event token,
    // in the order of Attribution_Roles; roles the file leaves out are not listed.
    std::vector<std::pair<std::string, std::string>> Attribution_Tokens;

    // Every role an attribution token can be set for.
    static const std::vector<std::string>& Attribution_Roles();
    // Empty when the role has no token.
    const std::string& Attribution_Token(std::string_view role) const;
    // The role whose token this is; empty when none.
    const std::string& Attribution_Role(std::string_view token) const;
    // The page the connectivity check fetches; empty: no check.
    std::string Connectivity_Check_Url;

    // -1 when there is no such layer.
    int Layer_Index(std::string_view name) const;

    // Reads <content_dir>/settings.json into out (defaults when the file is missing).
    static bool Read(const std::string& content_dir, Content_Settings& out, std::string& error);
    // Reads the settings and makes them current; on error the current settings are left alone.
    static bool Load(const std::string& content_dir, std::string& error);
    static const Content_Settings& Current();
    static void Set_Current(Content_Settings settings);
};
