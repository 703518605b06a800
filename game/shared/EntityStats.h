#pragma once

#include "engine/scene/FieldVisitor.h"

// The designer's numbers of one creature kind, at level 1; shared read-only by every creature of
// that kind. Every value must be given: a stats asset without its numbers is a data mistake.
struct EntityStats {
    int Cost = 0;       // energy price of a zombie, base coin value of a soldier
    int BaseDamage = 0; // damage of one blow
    int BaseMaxHealth = 0;
    float BaseSpeed = 0.0f;    // world units per second
    float BaseRange = 0.0f;    // attack range, the navigation agent's stopping distance
    float BaseCooldown = 0.0f; // seconds between two cycles of the attack loop

    void VisitFields(Engine::FieldVisitor& fields) {
        fields.Required("Cost", Cost);
        fields.Required("BaseDamage", BaseDamage);
        fields.Required("BaseMaxHealth", BaseMaxHealth);
        fields.Required("BaseSpeed", BaseSpeed);
        fields.Required("BaseRange", BaseRange);
        fields.Required("BaseCooldown", BaseCooldown);
    }
};
