#pragma once
// Registers the scheduler window under its form name ("scheduler"); start-up calls it.
void registerSchedulerForms();
