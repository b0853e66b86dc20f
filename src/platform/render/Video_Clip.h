#pragma once

#include <string>

#include "platform/reflect/Reflection.h"

// A short video as a numbered frame sequence of the content: Name names the frames, the
// renderer finds frame i of it. Empty Name is no clip.
struct Video_Clip
{
    std::string Name;
    int Frame_Count = 0;
    float Frame_Rate = 30.0f;

    static void Reflect(Reflector& r)
    {
        r.Field("Name", &Video_Clip::Name)
            .Field("Frame_Count", &Video_Clip::Frame_Count)
            .Field("Frame_Rate", &Video_Clip::Frame_Rate);
    }
    bool Is_Set() const { return !Name.empty() && Frame_Count > 0; }
    float Length() const { return Frame_Rate > 0.0f ? float(Frame_Count) / Frame_Rate : 0.0f; }
};
