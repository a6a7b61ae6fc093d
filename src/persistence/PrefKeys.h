#pragma once

#include <string_view>

#include "persistence/PreferenceKey.h"

// Every key the game keeps in the preference store, in one place. The literals are fixed:
// stores written by earlier versions of the game are read through them, so none may change.
// These values live outside the save file: they survive a lost save and are not restored by one.
namespace PrefKeys {

// Premium researches: 1 once bought; any other value means not owned.
inline constexpr PreferenceKey<int> ClientSpeed{"ClientSpeed", 0};
inline constexpr PreferenceKey<int> CheckoutSpeed{"CheckoutSpeed", 0};
inline constexpr PreferenceKey<int> SalaryCost{"SalaryCost", 0};
inline constexpr PreferenceKey<int> CashierCost{"CashierCost", 0};
inline constexpr PreferenceKey<int> RewardVip{"RewardVip", 0};
inline constexpr PreferenceKey<int> CityEarning{"CityEarning", 0};
inline constexpr PreferenceKey<int> Marketing{"Marketing", 0};
inline constexpr PreferenceKey<int> Usher{"USHER", 0};
inline constexpr PreferenceKey<int> CarNumUp{"CarNumUp", 0};
inline constexpr PreferenceKey<int> PoliceStation{"PoliceStation", 0};
// The school research is the one stored as a float: the value is the vending machine's bonus,
// and it is owned when above 0. Read as an int it would never be seen.
inline constexpr PreferenceKey<float> VendingImprove{"VendingImprove", 0.0f};

// Tutorial steps; each guide keeps its own.
inline constexpr PreferenceKey<int> TutComplete{"TutComplete", 1};
inline constexpr PreferenceKey<int> HoldGuide{"HoldGuide", 1};
inline constexpr PreferenceKey<int> PoliceGuide{"PoliceGuide", 1};
inline constexpr PreferenceKey<int> SchoolGuide{"SchoolGuide", 1};

// Gems waiting in the office and the parking fee level.
inline constexpr PreferenceKey<int> OfficeFreeGems{"OfficeFreeGems", 0};
inline constexpr PreferenceKey<int> ParkingFeeLv{"ParkingFeeLv", 0};

// Sound switches, on until the player turns them off.
inline constexpr PreferenceKey<bool> IsMusicEnabled{"IsMusicEnabled", true};
inline constexpr PreferenceKey<bool> IsSfxEnabled{"IsSfxEnabled", true};

// The last language the player chose; empty while none was chosen.
inline constexpr PreferenceKey<std::string_view> Language{"Language", ""};

} // namespace PrefKeys
