#pragma once
// Registers the inspection window under their form names ("BInspections"); start-up calls it. A
// name not registered yet keeps its stand-in window, which the other windows' hops open meanwhile.
void registerInspectionsForms();
