/*
 * Counts GL calls by swapping epoxy's global function pointers for small wrappers, one template
 * instance per entry point. One macro list drives both directions, so what Install hooks is what
 * Uninstall restores. A wrapper adds to the shared counters, runs the real function and hooks
 * itself in again, which requires the calls to come from one thread. Install starts the count at
 * zero, and Reset begins another without touching the hooks.
 */
#include "platform/backend/sdl/Gl_Call_Counter.h"

#include <epoxy/gl.h>

#include <type_traits>

namespace
{
// Draws are a subset of calls: a draw raises both counters, and an instanced draw raises each by
// one however many copies it makes.
int64_t g_Calls = 0;
int64_t g_Draws = 0;
bool g_Installed = false;

// epoxy reaches every entry point through a global function pointer that first points at a
// resolver, which replaces itself with the driver's function on the first call (and calls
// through the pointer). The hook stands in that pointer; for the call it puts the original
// back, then takes its place again, keeping what the resolver wrote.
template <auto* Slot, bool Draw> struct Hook
{
    using Fn = std::remove_pointer_t<decltype(Slot)>;
    // One per entry point, since Slot is a template argument. It may hold epoxy's resolver at
    // first and the driver's function after a call.
    static inline Fn Original = nullptr;

    template <class R, class... A> static R EPOXY_CALLSPEC Call(A... a)
    {
        ++g_Calls;
        if constexpr (Draw)
            ++g_Draws;
        // If the wrapper stayed in the slot, a function already resolved would not overwrite it.
        // Take_Back would then save the wrapper as the original, and the next call would recurse
        // without end.
        Fn original = Original;
        *Slot = original;
        if constexpr (std::is_void_v<R>)
        {
            original(a...);
            Take_Back();
        }
        else
        {
            // The result is held back so that the hook is in place again before returning.
            R r = original(a...);
            Take_Back();
            return r;
        }
    }
    // The argument is never read: a null pointer of type Fn is passed just to let the compiler
    // deduce the result and parameter types.
    template <class R, class... A> static Fn Counting(R(EPOXY_CALLSPEC*)(A...)) { return &Call<R, A...>; }
    static void Take_Back()
    {
        Original = *Slot;
        *Slot = Counting(Fn{});
    }
    static void Install()
    {
        Original = *Slot;
        *Slot = Counting(Fn{});
    }
    static void Uninstall()
    {
        // Puts back what the last call left, so a function resolved while hooked stays resolved.
        if (Original)
            *Slot = Original;
    }
};

// Every entry point the scene, interface and target code call; the draws are counted apart.
// clang-format off
#define STOMP_GL_CALLS(X, D)                                                                       \
    X(glActiveTexture) X(glAttachShader) X(glBindAttribLocation) X(glBindBuffer)                   \
    X(glBindFramebuffer) X(glBindRenderbuffer) X(glBindTexture) X(glBindVertexArray)               \
    X(glBlendFuncSeparate) X(glBlitFramebuffer) X(glBufferData) X(glBufferSubData)                 \
    X(glCheckFramebufferStatus) X(glClear) X(glClearColor) X(glClearDepth) X(glColorMask)          \
    X(glCompileShader) X(glCreateProgram) X(glCreateShader) X(glCullFace) X(glDeleteBuffers)       \
    X(glDeleteFramebuffers) X(glDeleteProgram) X(glDeleteRenderbuffers) X(glDeleteShader)          \
    X(glDeleteTextures) X(glDeleteVertexArrays) X(glDepthFunc) X(glDepthMask) X(glDisable)         \
    X(glEnable) X(glEnableVertexAttribArray) X(glFinish) X(glFramebufferRenderbuffer)              \
    X(glFramebufferTexture2D) X(glFrontFace) X(glGenBuffers) X(glGenFramebuffers)                  \
    X(glGenRenderbuffers) X(glGenTextures) X(glGenVertexArrays) X(glGenerateMipmap) X(glGetError)  \
    X(glGetProgramInfoLog) X(glGetProgramiv) X(glGetShaderInfoLog) X(glGetShaderiv)                \
    X(glGetString) X(glGetUniformLocation) X(glLinkProgram) X(glPixelStorei) X(glPolygonOffset)    \
    X(glReadBuffer) X(glReadPixels) X(glRenderbufferStorage) X(glRenderbufferStorageMultisample)   \
    X(glScissor) X(glShaderSource) X(glTexImage2D) X(glTexParameteri) X(glUniform1f)               \
    X(glUniform1i) X(glUniform2f) X(glUniform3f) X(glUniform4f) X(glUniform4fv)                    \
    X(glUniformMatrix3fv) X(glUniformMatrix4fv) X(glUseProgram) X(glVertexAttribDivisor)           \
    X(glVertexAttribPointer) X(glViewport)                                                         \
    D(glDrawArrays) D(glDrawElements) D(glDrawArraysInstanced) D(glDrawElementsInstanced)
// clang-format on

#define STOMP_INSTALL(name) Hook<&name, false>::Install();
// The draw flag is part of the Hook type, so installing and uninstalling must pass the same one to
// reach the same Original.
#define STOMP_INSTALL_DRAW(name) Hook<&name, true>::Install();
#define STOMP_UNINSTALL(name) Hook<&name, false>::Uninstall();
#define STOMP_UNINSTALL_DRAW(name) Hook<&name, true>::Uninstall();
} // namespace

void Gl_Call_Counter::Install()
{
    // A second pass would save each wrapper as its own original and make it call itself. The
    // running counts are left alone too.
    if (g_Installed)
        return;
    STOMP_GL_CALLS(STOMP_INSTALL, STOMP_INSTALL_DRAW)
    g_Installed = true;
    Reset();
}

// The counts stay readable afterwards, until Reset or the next Install.
void Gl_Call_Counter::Uninstall()
{
    if (!g_Installed)
        return;
    STOMP_GL_CALLS(STOMP_UNINSTALL, STOMP_UNINSTALL_DRAW)
    g_Installed = false;
}

bool Gl_Call_Counter::Installed()
{
    return g_Installed;
}

void Gl_Call_Counter::Reset()
{
    g_Calls = g_Draws = 0;
}

int64_t Gl_Call_Counter::Calls()
{
    return g_Calls;
}

int64_t Gl_Call_Counter::Draw_Calls()
{
    return g_Draws;
}
