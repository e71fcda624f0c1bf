#pragma once
// Registers the violations window under their form names ("CViolations"); start-up calls it. A name
// not registered yet keeps its stand-in window, which the other windows' hops open meanwhile.
void registerViolationsForms();
