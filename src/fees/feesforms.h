#pragma once
// Registers the fee window under their form names ("feesfrm"); start-up calls it. A name
// not registered yet keeps its stand-in window, which the other windows' hops open meanwhile.
void registerFeesForms();
