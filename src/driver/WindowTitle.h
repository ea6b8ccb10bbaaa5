/*
 * The title shown on the Windows message boxes, kept as one constant.
 */
#pragma once

inline constexpr const char* windowTitle = "Orvalle 34 Invitro";
