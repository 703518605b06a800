#pragma once

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

#include <cstdint>

// The designer's shop setup: what a new player owns, what the first upgrade step costs, how the
// price grows from step to step, and the main-menu label that shows the balance.
struct ShopDto {
    std::int32_t StartMoney = 0;
    std::int32_t StartPrice = 0;
    float Multiplier = 1.0f;
    Engine::Handle<Engine::Label> CoinText;

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Required("StartMoney", StartMoney);
        fields.Required("StartPrice", StartPrice);
        fields.Required("Multiplier", Multiplier);
        fields.Required("CoinText", CoinText);
    }
};
