#pragma once
#include "Screen.h"

class LevelScreen : public Screen<LevelScreen> {
public:
    static constexpr const char* kClassName = "LevelScreen";

    bool init() override;
};
