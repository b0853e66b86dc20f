#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/external/Listener_List.h"
#include "platform/reflect/Reflection.h"
#include "platform/scene/Component.h"
#include "platform/ui/Select_Handler.h"

class Text;

// A one-line text entry. A press on it takes the focus; while focused the backend feeds typed
// text, backspaces and the enter key. Value-changed actions run on every change, end-edit
// actions when the focus leaves (a press elsewhere, Submit, Deactivate). Scene-bound actions
// without an argument of their own receive the text when their method takes one.
class Input_Field : public Component, public Select_Handler
{
public:
    bool Interactable = true;
    // Code points; 0 means no limit.
    int Character_Limit = 0;
    // Shows the text; the placeholder object is shown instead while the text is empty.
    Ref<Text> Text_Component;
    Ref<Game_Object> Placeholder;
    std::vector<Scene_Callback> On_Value_Changed;
    std::vector<Scene_Callback> On_End_Edit;

    static void Reflect(Reflector& r);
    void Awake() override;
    void On_Enable() override;
    void On_Disable() override;

    const std::string& Get_Text() const { return m_Text; }
    // Runs the value-changed actions when the text differs.
    void Set_Text(std::string text);
    void Set_Text_Without_Notify(std::string text);

    bool Is_Interactable() const;
    bool Is_Focused() const { return m_Focused; }
    void Activate();
    void Deactivate();
    // While focused: appends within the limit, removes the last character, ends the edit.
    void Type_Text(std::string_view utf8);
    void Backspace();
    void Submit();

    // Run-time listeners hear the text after the scene-bound actions, in the order added, until
    // their subscription goes. A listener removed meanwhile is not called afterwards.
    using Text_Listener = std::function<void(const std::string&)>;
    [[nodiscard]] Subscription Subscribe_Value_Changed(Text_Listener listener);
    [[nodiscard]] Subscription Subscribe_End_Edit(Text_Listener listener);
    // For owners that cannot hold a subscription: returns an id for Remove_Listener.
    int Add_Value_Changed_Listener(Text_Listener listener);
    int Add_End_Edit_Listener(Text_Listener listener);
    void Remove_Listener(int id);
    void Remove_All_Listeners();

    void On_Select() override;
    void On_Deselect() override;

private:
    // One list for both kinds, so that ids are unique; each listener hears only its kind.
    static Listener_List<bool, const std::string&>::Listener Of_Kind(bool end_edit, Text_Listener listener);
    void Notify(bool end_edit);
    void Refresh_View();

    std::string m_Text;
    bool m_Focused = false;
    // (end edit, text)
    Listener_List<bool, const std::string&> m_Listeners;
};
