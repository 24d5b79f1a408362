// BotLogicEmpty: a logic that only does the base initialisation and then nothing at all.
#pragma once

#include "ai/BotLogicBase.h"

namespace volley {

// Never attached by the match; a stand-in for tools and tests that want a bot that stays put.
class BotLogicEmpty : public BotLogicBase {};

}  // namespace volley
