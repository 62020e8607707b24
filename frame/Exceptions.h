// Protected blocks. A function runs its body inside a block; a failing call or check raises its
// code with Exception(), which unwinds to the innermost active block only; that block's function
// returns the code, and its caller raises the returned code again to climb to the next block.
// A raise of code 0 does nothing; a raise while no block is active is lost and execution goes on.
//
// Blocks are built on C++ exceptions so that destructors run during the unwinding. A raise never
// crosses host or toolkit frames: every entry from the host or the toolkit is itself a block.
#pragma once

#include <utility>

#include "hostapi/HostTypes.h"

struct ExceptionFrame {
    ExceptionFrame *link; // the enclosing block's frame
};

struct ExceptionContext {
    ExceptionFrame *innermost; // empty when no block is active
    ASErr lastCode;            // the code of the last raise that reached a block
};

extern ExceptionContext gExceptionContext;

void PushExceptionInfomation(ExceptionFrame *frame);
void PopExceptionInfomation(ExceptionFrame *frame);
void Exception(ASErr code);

// What Exception() throws; caught only by Protect().
struct RaisedCode {
    ASErr code;
};

// Pushes a frame for its lifetime; pops it on every exit unless a raise already did.
class ProtectedBlockGuard {
public:
    ProtectedBlockGuard() { PushExceptionInfomation(&frame_); }
    ~ProtectedBlockGuard()
    {
        if (gExceptionContext.innermost == &frame_)
            PopExceptionInfomation(&frame_);
    }
    ProtectedBlockGuard(const ProtectedBlockGuard &) = delete;
    ProtectedBlockGuard &operator=(const ProtectedBlockGuard &) = delete;

private:
    ExceptionFrame frame_{};
};

// Runs body inside a protected block and returns the code that reached it (0 when none did).
// The handler, when given, runs with that code after the block has been left; locals the body
// changed keep the values they had at the raise.
template <class Body>
ASErr Protect(Body &&body)
{
    try {
        ProtectedBlockGuard guard;
        std::forward<Body>(body)();
        return kNoErr;
    } catch (const RaisedCode &raised) {
        return raised.code;
    }
}

template <class Body, class Handler>
ASErr Protect(Body &&body, Handler &&handler)
{
    ASErr code = Protect(std::forward<Body>(body));
    if (code != kNoErr)
        std::forward<Handler>(handler)(code);
    return code;
}
