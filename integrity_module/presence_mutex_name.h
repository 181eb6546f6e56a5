#pragma once

// The name of the module's presence mutex: 29 printable characters, handed
// to the system exactly as they stand here.
constexpr char presenceMutexName[] = "q7Rv#Lm2$Xe9!Tb4@Wn6%Hk8&Pd3*";
static_assert(sizeof presenceMutexName == 30, "the presence mutex name has 29 characters");
