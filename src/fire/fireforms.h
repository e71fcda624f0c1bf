#pragma once
// Registers the fire-inspection window under their form names ("FInspections"); start-up calls it.
// A name not registered yet keeps its stand-in window, which the other windows' hops open
// meanwhile.
void registerFireForms();
