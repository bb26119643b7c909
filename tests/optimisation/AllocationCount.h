#pragma once
// Counts the allocations made through operator new between Start and Stop, so
// that a test can show that some work allocates nothing.
namespace talvem::test {

void StartCountingAllocations();
// The allocations since Start.
long StopCountingAllocations();

}  // namespace talvem::test
