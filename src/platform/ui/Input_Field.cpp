/*
 * Holds a line of UTF-8 text, edits it at its end while focused, and reports changes and finished
 * edits. Typing and erasing each build a new string and pass it to Set_Text, which stores it,
 * refreshes the view and then notifies. Activate and Deactivate go through the event system's
 * selection, while On_Select and On_Deselect set and clear m_Focused. Scene-bound actions run
 * before the run-time listeners.
 */
#include "platform/ui/Input_Field.h"

#include "platform/reflect/Component_Type.h"
#include "platform/scene/Game_Object.h"
#include "platform/ui/Canvas_Group.h"
#include "platform/ui/Rect_Transform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UI_Event_System.h"

STOMP_REGISTER_COMPONENT(Input_Field);

namespace
{
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9, and only C3
// counts, giving 1.
size_t Code_Points(std::string_view s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

void Invoke_With_Text(const Scene_Callback& callback, const std::string& text)
{
    Component* target = callback.target.Get();
    const Method_Info* method = target ? target->Type().Find_Method(callback.method) : nullptr;
    // An argument set in the scene wins; the text is filled in only when there is none and the
    // method takes exactly one parameter.
    if (method && callback.arg.Is_Null() && method->param_names.size() == 1)
    {
        Scene_Callback with_text = callback;
        with_text.arg = Variant::From_String(text);
        with_text.Invoke();
    }
    else
        callback.Invoke();
}
} // namespace

void Input_Field::Reflect(Reflector& r)
{
    r.Field("Interactable", &Input_Field::Interactable)
        .Field("Character_Limit", &Input_Field::Character_Limit)
        .Field("Text", &Input_Field::m_Text)
        .Field("Text_Component", &Input_Field::Text_Component)
        .Field("Placeholder", &Input_Field::Placeholder)
        .Field("On_Value_Changed", &Input_Field::On_Value_Changed)
        .Field("On_End_Edit", &Input_Field::On_End_Edit)
        .Method("Set_Text", &Input_Field::Set_Text)
        .Method("Activate", &Input_Field::Activate)
        .Method("Deactivate", &Input_Field::Deactivate);
}

void Input_Field::Awake()
{
    Rect_Transform::Require(Object());
}

void Input_Field::On_Enable()
{
    // Reflection binds m_Text directly, past Set_Text, so the view has to catch up here.
    Refresh_View();
}

void Input_Field::On_Disable()
{
    Deactivate();
}

void Input_Field::Set_Text(std::string text)
{
    // Equal text ends here, so an action that sets the same text again does not start another
    // round of notifications.
    if (text == m_Text)
        return;
    Set_Text_Without_Notify(std::move(text));
    Notify(false);
}

void Input_Field::Set_Text_Without_Notify(std::string text)
{
    m_Text = std::move(text);
    Refresh_View();
}

bool Input_Field::Is_Interactable() const
{
    return Interactable && Is_Active_And_Enabled() && Canvas_Group::Group_Interactable(Object());
}

void Input_Field::Activate()
{
    if (Is_Interactable())
        UI_Event_System::Get().Set_Selected_Object(&Object());
}

void Input_Field::Deactivate()
{
    UI_Event_System& events = UI_Event_System::Get();
    // Clearing the selection is left to the event system when it holds this object; otherwise
    // On_Deselect ends any edit still open, and does nothing without focus.
    if (events.Selected_Object() == &Object())
        events.Set_Selected_Object(nullptr);
    else
        On_Deselect();
}

void Input_Field::Type_Text(std::string_view utf8)
{
    if (!m_Focused || utf8.empty())
        return;
    std::string text = m_Text;
    size_t length = Code_Points(text);
    // Whole code points only, so a limit never cuts a character in half.
    for (size_t i = 0; i < utf8.size();)
    {
        size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80)
            ++n;
        // Only typing is limited; Set_Text accepts longer text. With a limit of 5 and "abcd"
        // present, typing "éx" adds the two bytes of "é", reaches 5 and drops "x".
        if (Character_Limit > 0 && length >= size_t(Character_Limit))
            break;
        text.append(utf8.substr(i, n));
        ++length;
        i += n;
    }
    Set_Text(std::move(text));
}

void Input_Field::Backspace()
{
    if (!m_Focused || m_Text.empty())
        return;
    std::string text = m_Text;
    // Walks back over continuation bytes to the lead byte: "aé" has 3 bytes, so end goes from 2 to
    // 1 and the erase leaves "a".
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.erase(end);
    Set_Text(std::move(text));
}

void Input_Field::Submit()
{
    if (m_Focused)
        Deactivate();
}

Listener_List<bool, const std::string&>::Listener Input_Field::Of_Kind(bool end_edit, Text_Listener listener)
{
    return [end_edit, listener = std::move(listener)](bool is_end_edit, const std::string& text)
    {
        if (is_end_edit == end_edit && listener)
            listener(text);
    };
}

Subscription Input_Field::Subscribe_Value_Changed(Text_Listener listener)
{
    return m_Listeners.Subscribe(Of_Kind(false, std::move(listener)));
}

Subscription Input_Field::Subscribe_End_Edit(Text_Listener listener)
{
    return m_Listeners.Subscribe(Of_Kind(true, std::move(listener)));
}

int Input_Field::Add_Value_Changed_Listener(Text_Listener listener)
{
    return m_Listeners.Add(Of_Kind(false, std::move(listener)));
}

int Input_Field::Add_End_Edit_Listener(Text_Listener listener)
{
    return m_Listeners.Add(Of_Kind(true, std::move(listener)));
}

void Input_Field::Remove_Listener(int id)
{
    m_Listeners.Remove(id);
}

void Input_Field::Remove_All_Listeners()
{
    m_Listeners.Clear();
}

void Input_Field::On_Select()
{
    // A field selected while not interactable stays unfocused, so typing is ignored and
    // deselecting it reports no end of edit.
    m_Focused = Is_Interactable();
}

void Input_Field::On_Deselect()
{
    if (!m_Focused)
        return;
    // Cleared before notifying, so an end-edit action that calls Submit or Deactivate does not
    // report the end twice.
    m_Focused = false;
    Notify(true);
}

void Input_Field::Notify(bool end_edit)
{
    // Copies: an action may change the text, the actions or destroy the field.
    std::string text = m_Text;
    std::vector<Scene_Callback> callbacks = end_edit ? On_End_Edit : On_Value_Changed;
    Ref<Input_Field> self(this);
    for (auto& c : callbacks)
        Invoke_With_Text(c, text);
    // A scene action may have destroyed the field, and m_Listeners with it.
    if (self.Get())
        m_Listeners.Call(end_edit, text);
}

void Input_Field::Refresh_View()
{
    if (Text* t = Text_Component.Get())
        t->Set_Text(m_Text);
    if (Game_Object* p = Placeholder.Get())
        p->Set_Active(m_Text.empty());
}
