/*
 * Base for the UI tests: it owns an engine, puts the screen in a known state and builds canvases,
 * rectangles and graphics in few words. The builders rest on one another, each ending in Place,
 * which sets the whole layout of an object. Tests then send pointer events through the shared
 * event system.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UI_Event_System.h"

// A 540x960 screen under a 1080x1920 reference canvas: one canvas unit is half a pixel.
class UI_Fixture : public ::testing::Test
{
protected:
    // The screen's state is static, so it is reset both before and after a test to keep tests
    // apart.
    UI_Fixture() { Screen::Reset(); }
    ~UI_Fixture() override { Screen::Reset(); }

    Canvas* Make_Canvas(const std::string& name = "Canvas", int sort_order = 0)
    {
        Game_Object* o = engine.Create_Object(name);
        auto* c = o->Add_Component<Canvas>();
        c->Sort_Order = sort_order;
        return c;
    }

    // Where the two anchors coincide, size_delta is the size itself. Where they span the parent,
    // it is added to the parent's size, so zero means an exact fit.
    static Rect_Transform* Place(Game_Object* o, Vec2 anchor_min, Vec2 anchor_max, Vec2 pivot, Vec2 position,
                                 Vec2 size_delta)
    {
        auto& rt = Rect_Transform::Require(*o);
        rt.Anchor_Min = anchor_min;
        rt.Anchor_Max = anchor_max;
        rt.Pivot = pivot;
        rt.Size_Delta = size_delta;
        rt.Set_Anchored_Position(position);
        return &rt;
    }

    // An element centred on its parent's centre, offset by position (canvas units).
    Rect_Transform* Make_Rect(Game_Object* parent, const std::string& name, Vec2 position, Vec2 size)
    {
        Game_Object* o = engine.Create_Object(name, parent);
        return Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }

    template <class G = Image>
    G* Make_Graphic(Game_Object* parent, const std::string& name, Vec2 position, Vec2 size)
    {
        Rect_Transform* rt = Make_Rect(parent, name, position, size);
        return rt->Object().Add_Component<G>();
    }

    // Stretched over the whole parent.
    template <class G = Image> G* Make_Full_Screen(Game_Object* parent, const std::string& name)
    {
        Game_Object* o = engine.Create_Object(name, parent);
        Place(o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        return o->Add_Component<G>();
    }

    UI_Event_System& Events() { return UI_Event_System::Get(); }
    // No move and no frame come between press and release, so a tap cannot turn into a drag.
    void Tap(Vec2 p)
    {
        Events().Pointer_Down(0, p);
        Events().Pointer_Up(0, p);
    }

    // A new one for each test, outliving the derived fixture's members that point into it.
    Engine engine;
};
