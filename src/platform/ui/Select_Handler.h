#pragma once

// A component that can hold the interface's focus (a text field being typed into). A press on
// another object takes the focus away.
class Select_Handler
{
public:
    virtual ~Select_Handler() = default;
    virtual void On_Select() = 0;
    virtual void On_Deselect() = 0;
};
