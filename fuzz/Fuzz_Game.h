#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The game the fuzz targets feed: started once per process from the shipped content on a
// save folder of its own, so record readers meet the real controllers of the main scene.
namespace Fuzz_Game
{
// Starts the game on first use; aborts (a finding, not a silent skip) when it cannot start.
void Start();
inline std::string_view Text(const uint8_t* data, size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}
// Aborts with what when a reader's result does not hold up, so the fuzzer keeps the input.
void Check(bool ok, const char* what);

// A save record reader fed text as the store would hand it back. Whatever it made of the text
// must survive the next save: the record it writes reads back to the same record.
template <class Control> void Round_Trip(Control* control, std::string_view text)
{
    Check(control != nullptr, "the main scene has no such controller");
    control->Set_Save_Data(std::string(text));
    const std::string written = control->Get_Save_Data();
    control->Set_Save_Data(written);
    Check(control->Get_Save_Data() == written, "a record written by the game does not read back the same");
}
} // namespace Fuzz_Game
