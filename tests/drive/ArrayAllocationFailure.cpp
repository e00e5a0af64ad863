#include "DriveTestSupport.h"

#include <atomic>
#include <new>

namespace {

std::atomic<size_t> sRefusedSize{0};
std::atomic<int> sRefused{0};

}	// namespace


ArrayAllocationFailure::ArrayAllocationFailure(size_t size)
{
	sRefused = 0;
	sRefusedSize = size;
}


ArrayAllocationFailure::~ArrayAllocationFailure()
{
	sRefusedSize = 0;
}


int
ArrayAllocationFailure::Refused() const
{
	return sRefused;
}


// Takes the place of the library's non-throwing array allocation in the test
// program, so that a test can make memory run out for the one buffer it aims
// at. Everything else goes to the ordinary allocation, so that the matching
// delete[] (the sanitizers' own, where they run) frees it.
void*
operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
	if (size != 0 && size == sRefusedSize.load()) {
		sRefused++;
		return nullptr;
	}
	try {
		return ::operator new[](size);
	} catch (...) {
		return nullptr;
	}
}
