/*
 * Clones the content on construction, changes its JSON files by parsing and rewriting them whole,
 * and deletes the folder on destruction.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

// A copy of the shipped content in a folder of the test's own, to break one thing in.
class Content_Copy
{
public:
    explicit Content_Copy(const std::string& prefix = "stomp_validate_")
    {
        namespace fs = std::filesystem;
        // Two copies alive in one process need different prefixes, since they share the process
        // id.
        Dir = (fs::path(::testing::TempDir()) / (prefix + std::to_string(::getpid()))).string();
        // Files left by a killed run would make the copy below throw.
        fs::remove_all(Dir);
        fs::copy(STOMP_CONTENT_DIR, Dir, fs::copy_options::recursive);
    }
    ~Content_Copy() { std::filesystem::remove_all(Dir); }

    nlohmann::json Read(const std::string& file) const
    {
        std::ifstream in(Dir + "/" + file);
        // A missing file throws here too, as empty input is not JSON.
        return nlohmann::json::parse(in);
    }
    void Write(const std::string& file, const nlohmann::json& j) const
    {
        std::ofstream(Dir + "/" + file) << j.dump(1);
    }
    void Edit(const std::string& file, const std::function<void(nlohmann::json&)>& edit) const
    {
        nlohmann::json j = Read(file);
        // If this throws, the file stays as it was.
        edit(j);
        Write(file, j);
    }

    std::string Dir;
};
