/*
 * Renders strings to GL textures with SDL_ttf and hands them out again while they stay in use.
 * Set_Content_Dir loads the font bytes, Get opens fonts on demand and looks up or renders the
 * text, and End_Frame advances the count that entries age by. Until Open has succeeded, Get
 * returns an empty texture. Textures are made and deleted here, so the GL context must be current,
 * up to and including Close.
 */
#include "platform/backend/sdl/Sdl_Text_Cache.h"

#include "platform/backend/Host.h"

#include "platform/backend/sdl/Gl.h"
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

struct Sdl_Text_Cache::Impl
{
    struct Entry
    {
        Line_Texture texture;
        int64_t last_used = 0;
    };

    bool open = false;
    bool ttf_started_here = false;
    std::string content_dir;
    // The font files' bytes, which SDL_ttf reads from for as long as a font is open.
    std::string regular, bold_face;
    // Null is kept for a face that failed to open, so it is not tried again on each call.
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    std::unordered_map<std::string, Entry> entries;
    int64_t frame = 0;

    TTF_Font* Font(bool bold, int size)
    {
        auto key = std::make_pair(bold, size);
        auto it = fonts.find(key);
        if (it != fonts.end())
            return it->second;
        TTF_Font* f = Open_Face(bold && !bold_face.empty() ? bold_face : regular, size);
        if (!f && bold)
            f = Open_Face(regular, size);
        fonts.emplace(key, f);
        return f;
    }

    static TTF_Font* Open_Face(const std::string& bytes, int size)
    {
        if (bytes.empty())
            return nullptr;
        // The stream reads the string's own bytes, so they must outlive the font; the 1 below
        // makes SDL_ttf close the stream, also when opening fails.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    }

    void Close_Fonts()
    {
        for (auto& [key, e] : entries)
            if (e.texture.Id)
                glDeleteTextures(1, &e.texture.Id);
        entries.clear();
        for (auto& [key, f] : fonts)
            if (f)
                TTF_CloseFont(f);
        fonts.clear();
    }
};

Sdl_Text_Cache::Sdl_Text_Cache() : m(std::make_unique<Impl>()) {}

Sdl_Text_Cache::~Sdl_Text_Cache()
{
    Close();
}

bool Sdl_Text_Cache::Open(std::string& error)
{
    if (m->open)
        return true;
    if (!TTF_WasInit())
    {
        if (TTF_Init() != 0)
        {
            error = std::string("SDL_ttf: ") + TTF_GetError();
            return false;
        }
        m->ttf_started_here = true;
    }
    m->open = true;
    return true;
}

bool Sdl_Text_Cache::Set_Content_Dir(const std::string& dir, std::string& error)
{
    if (dir == m->content_dir)
        return true;
    // Open fonts still read from the two strings, so they are closed before those change; cached
    // textures show the old face and go too.
    m->Close_Fonts();
    m->content_dir = dir;
    m->regular.clear();
    m->bold_face.clear();
    const std::string regular_path = dir + "/" + Regular_Font;
    std::string problem;
    if (!Host::Read_File(regular_path, m->regular, problem, Max_Font_Bytes))
    {
        error = regular_path + ": " + problem;
        return false;
    }
    // Without its bold face the regular one draws bold text too.
    if (!Host::Read_File(dir + "/" + Bold_Font, m->bold_face, problem, Max_Font_Bytes))
        m->bold_face.clear();
    // Opening one size now finds a file that can be read but is no font; before Open this test is
    // left out.
    if (m->open && !m->Font(false, 24))
    {
        error = regular_path + ": " + TTF_GetError();
        m->regular.clear();
        m->fonts.clear();
        return false;
    }
    return true;
}

void Sdl_Text_Cache::Close()
{
    // SDL_ttf must still be running when its fonts are closed. Forgetting the folder makes the
    // next Set_Content_Dir read it afresh.
    m->Close_Fonts();
    m->content_dir.clear();
    if (m->ttf_started_here)
        TTF_Quit();
    m->ttf_started_here = false;
    m->open = false;
}

int Sdl_Text_Cache::Quantised_Size(float pixels)
{
    const int exact = std::max(4, static_cast<int>(std::lround(pixels)));
    if (exact <= 20)
        return exact;
    // Steps of about 6 %: invisible once scaled, and a tween uses a handful of sizes.
    const int step = std::max(2, static_cast<int>(std::lround(exact * 0.06f)));
    // Rounds to the nearest step: 50 has step 3 and gives 51, 100 has step 6 and gives 102. Above
    // 512 the font stays at 512 and Scale enlarges the texture.
    return std::min(512, (exact + step / 2) / step * step);
}

Sdl_Text_Cache::Line_Texture Sdl_Text_Cache::Get(const std::string& text, float pixels, bool bold,
                                                 float wrap_width, float align)
{
    if (!m->open || text.empty() || pixels <= 0.5f)
        return {};
    const int size = Quantised_Size(pixels);
    const float scale = pixels / static_cast<float>(size);
    TTF_Font* font = m->Font(bold, size);
    if (!font)
        return {};

    // Break at the box's width only when the text does not fit on one line anyway.
    int wrap = 0;
    if (wrap_width > 0.0f)
    {
        int w = 0, h = 0;
        const bool multi_line = text.find('\n') != std::string::npos;
        // SDL_ttf wraps in texture pixels, so the width is divided by scale: 300 on screen at
        // scale 2 is 150. At least 1, since 0 means no width limit.
        if (multi_line || (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w * scale > wrap_width))
            wrap = std::max(1, static_cast<int>(wrap_width / scale));
    }
    const int align_code = align < 0.25f ? 0 : (align > 0.75f ? 2 : 1);

    // Scale stays out of the key, so 50 and 51 pixels share size 51: bold "Hi", centred and
    // unwrapped, is b51/0/1/Hi for both. The text comes last, so slashes in it cannot be taken for
    // separators.
    std::string key;
    key.reserve(text.size() + 24);
    key.append(bold ? "b" : "r").append(std::to_string(size)).append("/").append(std::to_string(wrap));
    key.append("/").append(std::to_string(align_code)).append("/").append(text);
    auto it = m->entries.find(key);
    if (it != m->entries.end())
    {
        it->second.last_used = m->frame;
        Line_Texture t = it->second.texture;
        t.Scale = scale;
        return t;
    }

    // Alignment is a setting of the shared font, so it is set before each render.
    TTF_SetFontWrappedAlign(
        font, align_code == 0 ? TTF_WRAPPED_ALIGN_LEFT
                              : (align_code == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER));
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap));
    Line_Texture t;
    if (rendered)
    {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(rendered);
        if (rgba)
        {
            glGenTextures(1, &t.Id);
            glBindTexture(GL_TEXTURE_2D, t.Id);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // Row length counts pixels while pitch counts bytes, 4 to a pixel; it lets GL skip any
            // padding at row ends. It is reset below because it would skew later uploads.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         rgba->pixels);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            t.Width = rgba->w;
            t.Height = rgba->h;
            SDL_FreeSurface(rgba);
        }
    }
    // A failed render is stored too, with Id 0, so the same text is not rendered again every
    // frame.
    m->entries.emplace(std::move(key), Impl::Entry{t, m->frame});
    t.Scale = scale;
    return t;
}

void Sdl_Text_Cache::End_Frame()
{
    ++m->frame;
    for (auto it = m->entries.begin(); it != m->entries.end();)
    {
        // With Keep_Frames at 90, a string last used in frame 10 survives frame 100 and is freed
        // at 101.
        if (m->frame - it->second.last_used > Keep_Frames)
        {
            if (it->second.texture.Id)
                glDeleteTextures(1, &it->second.texture.Id);
            it = m->entries.erase(it);
        }
        else
            ++it;
    }
}

size_t Sdl_Text_Cache::Size() const
{
    return m->entries.size();
}
