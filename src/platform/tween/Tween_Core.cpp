#include "platform/tween/Tween_Core.h"

#include "platform/util/Assert.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/tween/Easing.h"

namespace
{
// Frame times are floats summed in a double; a hair's shortfall must not cost a whole frame.
constexpr double k_End_Slack = 1e-6;
} // namespace

double Tween_Core::Total() const
{
    if (Loops < 0)
        return std::numeric_limits<double>::infinity();
    return double(Delay) + double(Duration) * Loops;
}

double Tween_Core::Span() const
{
    return double(Delay) + double(Duration) * std::max(Loops, 1);
}

float Tween_Core::Eased(float p) const
{
    if (Custom_Curve)
        return Custom_Curve(p);
    return Easing::Evaluate(Curve, p);
}

void Tween_Core::Advance(double dt)
{
    Elapsed += dt;
    const double total = Total();
    if (Elapsed + k_End_Slack >= total)
    {
        Elapsed = total;
        Goto(total, true);
        if (Killed)
            return;
        Completed = true;
        if (On_Complete)
            On_Complete();
        return;
    }
    Goto(Elapsed);
}

void Tween_Core::Goto(double e, bool at_end)
{
    if (e < Delay && !at_end)
        return;
    if (!Captured)
    {
        Captured = true;
        if (Begin)
            Begin();
    }
    const double t = std::max(0.0, e - Delay);
    int loop = 0;
    double local = 0.0;
    if (Duration <= 0.0f)
    {
        loop = Loops > 0 ? Loops - 1 : 0;
        local = 0.0;
        at_end = true;
    }
    else
    {
        loop = int(std::floor(t / Duration));
        local = t - double(loop) * Duration;
        if (Loops >= 0 && loop >= Loops)
        {
            loop = Loops - 1;
            at_end = true;
        }
    }
    if (at_end)
    {
        if (Loops < 0 && Duration > 0.0f && local == 0.0 && loop > 0)
            --loop; // the boundary belongs to the loop that just ended
        local = Duration;
    }
    const bool backward = Loop_Kind == Loop_Type::Yoyo && (loop & 1) != 0;
    float p = Duration > 0.0f ? float(local / Duration) : 1.0f;
    if (backward)
        p = 1.0f - p;
    const float eased = Eased(p);
    if (Is_Sequence)
    {
        // At the very end every entry is put at its own end, whatever the float rounding.
        double st = double(eased) * Duration;
        if (at_end)
            st = backward ? 0.0 : std::numeric_limits<double>::infinity();
        Apply_Items(st, !backward, loop);
    }
    else if (Apply)
        Apply(eased);
    if (!Killed && On_Update)
        On_Update();
}

void Tween_Core::Apply_Items(double t, bool forward, int loop)
{
    if (loop != Last_Loop)
    {
        if (Last_Loop >= 0 && Loop_Kind == Loop_Type::Restart)
            for (size_t i = Items.size(); i-- > 0;)
                Rewind_Item(Items[i]);
        for (auto& item : Items)
        {
            item.Done = false;
            if (item.Child)
                item.Child->Completed = false;
        }
        Last_Loop = loop;
    }
    // Nested tweens not reached (again) go back to their start, the latest first, so that
    // values shared by several of them end at the earliest one's start.
    for (size_t i = Items.size(); i-- > 0;)
        if (Items[i].At > t)
            Rewind_Item(Items[i]);
    // Values are applied in start order; callbacks and completions then fire in the order of
    // their times, so one long frame calls back in the same order as many short ones.
    struct Event
    {
        double at;
        size_t index;
    };
    std::vector<Event> events;
    for (size_t i = 0; i < Items.size(); ++i)
    {
        Item& item = Items[i];
        if (item.At > t)
            continue;
        if (!item.Child)
        {
            if (forward && !item.Done)
            {
                item.Done = true;
                events.push_back({item.At, i});
            }
            continue;
        }
        Tween_Core& child = *item.Child;
        if (child.Killed)
            continue;
        if (!child.Owner_Alive())
        {
            child.Mark_Killed();
            continue;
        }
        const double span = child.Span();
        const double local = std::min(t - item.At, span);
        if (local != item.Last)
        {
            item.Last = local;
            child.Goto(local, local >= span); // nested On_Update must not change this sequence
        }
        if (forward && local >= span && !item.Done)
        {
            item.Done = true;
            events.push_back({item.At + span, i});
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.at < b.at; });
    for (const Event& e : events)
    {
        if (Killed)
            return;
        // Copies: a callback may add entries to this sequence.
        std::shared_ptr<Tween_Core> child = Items[e.index].Child;
        if (!child)
        {
            std::function<void()> callback = Items[e.index].Callback;
            if (callback)
                callback();
        }
        else if (!child->Killed)
        {
            child->Completed = true;
            if (child->On_Complete)
                child->On_Complete();
        }
    }
}

void Tween_Core::Rewind_Item(Item& item)
{
    if (!item.Child || item.Last <= 0.0 || item.Child->Killed || !item.Child->Owner_Alive())
        return;
    item.Last = 0.0;
    item.Child->Goto(item.Child->Delay);
}

void Tween_Core::Kill(bool complete)
{
    if (!Is_Active())
        return;
    if (!complete || !Owner_Alive())
    {
        Mark_Killed();
        return;
    }
    Goto(Loops < 0 ? Elapsed : Total(), true);
    if (Killed)
        return;
    Completed = true;
    if (On_Complete)
        On_Complete();
}

void Tween_Core::Mark_Killed()
{
    Killed = true;
    for (auto& item : Items)
        if (item.Child)
            item.Child->Mark_Killed();
}

int Tween_Core::Kill_Nested_Target(const void* target, bool complete)
{
    int count = 0;
    for (auto& item : Items)
        if (item.Child && item.Child->Is_Active())
        {
            if (item.Child->Target == target)
            {
                item.Child->Kill(complete);
                ++count;
            }
            else
                count += item.Child->Kill_Nested_Target(target, complete);
        }
    return count;
}

void Tween_Core::Insert(double at, std::shared_ptr<Tween_Core> child)
{
    if (!child || child.get() == this)
        return;
    // Both sequences would drive it, each on its own clock.
    STOMP_ASSERT(!child->Parent, "a tween was put into a second sequence");
    child->Parent = this;
    // A sequence without an owner of its own ends with the first thing it animates.
    if (!Owner && child->Owner)
        Owner = child->Owner;
    Item item;
    item.At = std::max(0.0, at);
    item.Child = std::move(child);
    auto pos = std::upper_bound(Items.begin(), Items.end(), item.At,
                                [](double a, const Item& it) { return a < it.At; });
    Items.insert(pos, std::move(item));
    Recompute_Duration();
}

void Tween_Core::Insert_Callback(double at, std::function<void()> callback)
{
    Item item;
    item.At = std::max(0.0, at);
    item.Callback = std::move(callback);
    auto pos = std::upper_bound(Items.begin(), Items.end(), item.At,
                                [](double a, const Item& it) { return a < it.At; });
    Items.insert(pos, std::move(item));
    Recompute_Duration();
}

void Tween_Core::Recompute_Duration()
{
    double end = Duration;
    for (auto& item : Items)
        end = std::max(end, item.At + (item.Child ? item.Child->Span() : 0.0));
    Duration = float(end);
}
