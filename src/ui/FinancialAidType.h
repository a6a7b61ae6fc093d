#pragma once

// What an aid offer is paid with.
enum class FinancialAidType { gems = 0, video = 1 };
