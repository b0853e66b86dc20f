/*
 * Passes each line through one spdlog logger to a fan-out sink, which hands it to the terminal on
 * stderr and to the live captures. Set_Quiet silences the terminal sink alone, so captures still
 * receive lines in a quiet run, and Alert then writes to stderr by itself. The shared state is
 * built on first use.
 */
#include "platform/util/Log.h"

#include "platform/util/Log_Capture.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <atomic>
#include <cstdio>
#include <memory>

namespace
{
// Hands lines to the live captures; Log_Capture does its own locking.
class Capture_Sink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex>
{
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        const char* level = "INFO";
        if (msg.level == spdlog::level::warn)
            level = "WARNING";
        else if (msg.level >= spdlog::level::err)
            level = "ERROR";
        // Delivers the bare message, without the level prefix that the pattern adds on the
        // terminal. Levels above err count as ERROR too.
        Log_Capture::Deliver(level, std::string_view(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}
};

struct Log_State
{
    std::shared_ptr<spdlog::sinks::dist_sink_mt> Fan_Out = std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::shared_ptr<spdlog::sinks::sink> Terminal = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::logger> Logger;
    std::atomic<bool> Quiet{false};

    Log_State()
    {
        Terminal->set_pattern("%^[%l]%$ %v");
        Fan_Out->add_sink(Terminal);
        Fan_Out->add_sink(std::make_shared<Capture_Sink>());
        Logger = std::make_shared<spdlog::logger>("stomp", Fan_Out);
        Logger->set_level(spdlog::level::info);
        // The last line before a crash must be out.
        Logger->flush_on(spdlog::level::info);
    }
};

// Never destroyed: static destructors elsewhere may still log on the way out.
Log_State& State()
{
    static Log_State* state = new Log_State();
    return *state;
}

void Write(spdlog::level::level_enum level, std::string_view text)
{
    // The text goes in as a string view, not as a format string, so braces in a message are
    // printed as they stand.
    State().Logger->log(level, spdlog::string_view_t(text.data(), text.size()));
}
} // namespace

void Log::Info(std::string_view text)
{
    Write(spdlog::level::info, text);
}

void Log::Warning(std::string_view text)
{
    Write(spdlog::level::warn, text);
}

void Log::Error(std::string_view text)
{
    Write(spdlog::level::err, text);
}

void Log::Alert(std::string_view text)
{
    Write(spdlog::level::err, text);
    // Only when quiet: otherwise the terminal sink has already printed the line and it would
    // appear twice. The precision in the format bounds the read, as a string_view need not end in
    // a zero.
    if (State().Quiet)
    {
        std::fprintf(stderr, "[error] %.*s\n", int(text.size()), text.data());
        std::fflush(stderr);
    }
}

void Log::Set_Quiet(bool quiet)
{
    Log_State& state = State();
    state.Quiet = quiet;
    // At trace the sink holds nothing back, which leaves the logger's own info level as the
    // filter.
    state.Terminal->set_level(quiet ? spdlog::level::off : spdlog::level::trace);
}

bool Log::Is_Quiet()
{
    return State().Quiet;
}
