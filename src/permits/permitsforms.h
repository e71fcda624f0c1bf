#pragma once
// Registers the building-permit windows under their form names ("APermits"); start-up calls it,
// so the main menu's launcher and the hopping windows open the real window.
void registerPermitsForms();
