// ServicesComponents: makes the platform-service components nameable in scene files.
#pragma once

namespace volley {

// Registers "TranslateByKey" (setting "key") and "LanguageButton" (setting "lang": the language's
// number, or its name such as "German") with engine::Templates::RegisterComponent.
void RegisterServicesComponents();

}  // namespace volley
