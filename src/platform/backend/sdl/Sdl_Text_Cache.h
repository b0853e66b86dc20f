#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Text drawn by SDL_ttf with DejaVu Sans (shipped in the content's fonts/ folder, read through the
// host) into textures, white on clear so any colour tints it.
// Each string is rendered once per size and kept while it is used; strings unused for a while
// are freed, so a counter that changes every frame does not pile up textures. Sizes are
// rounded to a few steps, so a text growing in a tween reuses its textures.
class Sdl_Text_Cache
{
public:
    struct Line_Texture
    {
        unsigned Id = 0;
        int Width = 0; // pixels of the texture
        int Height = 0;
        float Scale = 1.0f; // drawn size = texture size × Scale for the asked font size
    };

    // Inside the content folder.
    static constexpr const char* Regular_Font = "fonts/DejaVuSans.ttf";
    static constexpr const char* Bold_Font = "fonts/DejaVuSans-Bold.ttf";
    // Larger files are not fonts the game ships.
    static constexpr size_t Max_Font_Bytes = 16u << 20;
    // Frames a string may go unused before its texture is freed.
    static constexpr int Keep_Frames = 90;

    Sdl_Text_Cache();
    ~Sdl_Text_Cache();
    Sdl_Text_Cache(const Sdl_Text_Cache&) = delete;
    Sdl_Text_Cache& operator=(const Sdl_Text_Cache&) = delete;

    // False (and text draws nothing) when SDL_ttf is missing.
    bool Open(std::string& error);
    // Where the fonts are read from; a new folder reads them again. False with the reason when
    // the regular face cannot be read there (text then draws nothing).
    bool Set_Content_Dir(const std::string& dir, std::string& error);
    void Close();

    // `wrap_width` in screen pixels: longer lines break at spaces; 0 breaks only at newlines.
    // `align` 0 left, 0.5 centre, 1 right for the lines of a wrapped block.
    Line_Texture Get(const std::string& text, float pixels, bool bold, float wrap_width, float align);
    // Advances the clock and frees what went unused.
    void End_Frame();
    size_t Size() const;

    // The size actually rendered for a wanted size.
    static int Quantised_Size(float pixels);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
