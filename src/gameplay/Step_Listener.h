#pragma once

// Told of every landed step with the index of the foot that landed (0 left, 1 right).
class Step_Listener
{
public:
    virtual ~Step_Listener() = default;
    virtual void Stepped(int foot_index) = 0;
};
