#pragma once

// The play-field base. Declared for shutdown; the board module fills it in.
class BaseField
{
public:
    virtual ~BaseField() = default;
};

// The current play field, created by the level loader.
extern BaseField* TheField;
