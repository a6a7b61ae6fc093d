#pragma once

// The strip at the bottom of the screen the host's banner covers, in interface units of the
// reference canvas; 0 while no banner shows. The host keeps it (Engine::Shared), the menus
// leave it free.
struct BannerSpace {
    float height = 0.0f;
};
