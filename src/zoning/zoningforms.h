#pragma once
// Registers the zoning-permit window under their form names ("ZPermits"); start-up calls it. A name
// not registered yet keeps its stand-in window, which the other windows' hops open meanwhile.
void registerZoningForms();
