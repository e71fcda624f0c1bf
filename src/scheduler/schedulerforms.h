#pragma once
// Registers the scheduler window under their form names ("scheduler"); start-up calls it. A name
// not registered yet keeps its stand-in window, which the other windows' hops open meanwhile.
void registerSchedulerForms();
