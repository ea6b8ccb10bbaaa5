#pragma once

// The settings the instruments and the master bus read. A score may name no
// other, so a misspelt setting stops the build instead of going unheard.
#include <string>

namespace synth {

bool isInstrumentType(const std::string& type);

// Why an instrument of `type` cannot take key=value, or "" when it can.
std::string instrumentSettingFault(const std::string& type, const std::string& key, const std::string& value);

// Why the master bus cannot take key=value, or "" when it can.
std::string masterSettingFault(const std::string& key, const std::string& value);

}  // namespace synth
