/*
 * Vostrel: the run-time engine the game loads from "Data/Vostrel.qvd".
 *
 * This header is the whole contract between the game and the engine. The
 * library exports exactly the functions of VOSTREL_FUNCTIONS below, under
 * their bare names, and the game looks each one up by name at start-up in
 * the order of that list. Both sides include this file; nothing else is
 * shared.
 *
 * Types: every integer is int64_t, every real is double, and text is counted
 * UTF-16 (VostrelStr going in, VostrelText coming out). Positions and sizes
 * are in pixels of a fixed drawing area of VOSTREL_AREA_WIDTH by
 * VOSTREL_AREA_HEIGHT, colour factors and opacity in 0..1.
 *
 * Floating point: the game runs with rounding toward zero and the invalid
 * operation trapping. Every entry point that reaches SDL or the GL driver
 * runs with the default environment and gives the caller's back on return.
 *
 * Broken installs: a texture or font file that is missing, unreadable or
 * corrupt is reported on stderr with its name and the reason, and the engine
 * ends the process with a non-zero code; the game never sees a bad object.
 */
#ifndef VOSTREL_H
#define VOSTREL_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The value the game puts into VostrelStartup.runtimeVersion. The engine
 * refuses to start with any other value. */
#define VOSTREL_RUNTIME_VERSION INT64_C(0x5653545200010000)

/* The drawing area's size in pixels, whatever the window's size. */
enum { VOSTREL_AREA_WIDTH = 1600, VOSTREL_AREA_HEIGHT = 900 };

/* Text handed to the engine: `len` UTF-16 code units at `data`, not
 * terminated. The engine only reads it during the call. */
typedef struct VostrelStr {
    const uint16_t *data;
    int64_t len;
} VostrelStr;

/* An array handed to the engine for sorting: `len` elements at `data`. */
typedef struct VostrelArray {
    void *data;
    int64_t len;
} VostrelArray;

/* Every object the engine creates starts with this header. The engine hands
 * it out with refCount 1, owned by the caller. Holders raise and lower
 * refCount themselves; whoever lowers it to 0 calls release(self), which
 * frees the object and everything it holds. */
typedef struct VostrelObject {
    int64_t refCount;
    void (*release)(struct VostrelObject *self);
} VostrelObject;

/* A texture. Its size never changes. */
typedef struct VostrelTex {
    VostrelObject object;
} VostrelTex;

/* A loaded TrueType font. */
typedef struct VostrelFont {
    VostrelObject object;
} VostrelFont;

/* A text made by the engine (number conversions). `data` stays valid while
 * the object lives; it is not terminated. */
typedef struct VostrelText {
    VostrelObject object;
    const uint16_t *data;
    int64_t len;
} VostrelText;

/* A random number source of its own (MakeRndSeed), apart from Rnd/RndF. */
typedef struct VostrelRng {
    VostrelObject object;
} VostrelRng;

/* The application icon: the game's resource number and the PNG file in the
 * Data folder that holds its picture. */
typedef struct VostrelIcon {
    int64_t resourceID;
    VostrelStr file;
} VostrelIcon;

/* The start-up record, six 64-bit values in this order. */
typedef struct VostrelStartup {
    int64_t runtimeVersion;      /* VOSTREL_RUNTIME_VERSION */
    int64_t flag;                /* always 1 */
    void *instance;              /* the game's module handle; not used */
    const VostrelIcon *icon;     /* window icon, or NULL for none */
    int64_t *errorSlot;          /* the game's error-location slot; not used */
    const VostrelStr *title;     /* window title */
} VostrelStartup;

/* Comparison used by Sort: negative, 0 or positive like strcmp. */
typedef int64_t (*VostrelCmp)(const void *a, const void *b);

/* Sound, 3D objects, camera, movies, save data, streams and pad
 * configuration are named here so the game finds them, but this engine does
 * not do them: the first call prints "<name>: not supported by this engine"
 * on stderr and every call returns 0 (or NULL). They are marked [none]. */

/*
 * X(return type, name, parameter list) for each function, in the order the
 * game looks them up. The contract of each follows its line. The [none]
 * functions stand as N(...) instead, so that the library makes their stubs
 * from this list; VOSTREL_FUNCTIONS(X) hands every function to X alike.
 */
/* clang-format off */
#define VOSTREL_FUNCTION_LIST(X, N)                                                            \
    /* Opens the window titled record->title with record->icon and starts the clock.          \
     * Returns 1. A wrong runtimeVersion or a flag other than 1 ends the process with a       \
     * message; an icon file that cannot be used is reported as for LoadTex. A second         \
     * call does nothing. */                                                                  \
    X(int64_t, Init, (const VostrelStartup *record))                                           \
    /* Closes the window and shuts SDL down. Safe to call twice. Textures and fonts the       \
     * game still holds stay safe to release afterwards; they no longer draw. */              \
    X(void, Free, (void))                                                                     \
    /* Free, then ends the process with `code`. */                                            \
    X(void, Exit, (int64_t code))                                                             \
    /* One frame pass: shows what was drawn since the last Act, serves the window,           \
     * updates the hold counts, waits for the next 1/60 s and clears the drawing area.       \
     * Returns 1. Closing the window ends the process with code 0. */                         \
    X(int64_t, Act, (void))                                                                   \
    /* [none] */                                                                              \
    N(int64_t, Stop, (void))                                                                  \
    /* Frames shown during the last second. */                                                \
    X(int64_t, GetFPS, (void))                                                                \
    /* Milliseconds since Init (a steady clock). */                                           \
    X(int64_t, GetSysTime, (void))                                                            \
    /* Seconds since 1970-01-01 UTC. */                                                       \
    X(int64_t, GetUnixTime, (void))                                                           \
    /* Uniform random integer from min to max, both ends included (min > max: swapped).       \
     * VOSTREL_SEED=<n> in the environment seeds it so a run repeats. */                      \
    X(int64_t, Rnd, (int64_t min, int64_t max))                                               \
    /* Uniform random real in [0, 1). */                                                      \
    X(double, RndF, (void))                                                                   \
    /* `size` bytes of storage, zeroed; `option` must be 0. Never NULL: running out of        \
     * memory, or a negative size, ends the process with a message. */                        \
    X(void *, AllocMem, (int64_t size, int64_t option))                                       \
    /* Gives back storage from AllocMem. NULL does nothing. */                                \
    X(void, FreeMem, (void *block))                                                           \
    /* Debug line: discarded unless VOSTREL_DEBUG_LOG=1, then written to stderr. */           \
    X(void, DbgLog, (VostrelStr text))                                                        \
    /* Error line: always written to stderr. */                                               \
    X(void, DbgErrMsg, (VostrelStr text))                                                     \
    /* [none] Files and packs. */                                                             \
    N(void *, ReadPackAll, (VostrelStr path))                                                 \
    N(void *, ReadFileAll, (VostrelStr path))                                                 \
    N(int64_t, WriteFileAll, (VostrelStr path, const void *data, int64_t size))               \
    /* [none] Streams. */                                                                     \
    N(void *, LoadPackStream, (VostrelStr path))                                              \
    N(void *, LoadFileStream, (VostrelStr path))                                              \
    N(int64_t, ReadStream, (void *stream, void *buffer, int64_t size))                        \
    N(int64_t, WriteStream, (void *stream, const void *buffer, int64_t size))                 \
    N(int64_t, SeekStream, (void *stream, int64_t offset, int64_t origin))                    \
    N(int64_t, TellStream, (void *stream))                                                    \
    N(int64_t, ChkEndStream, (void *stream))                                                  \
    N(void, SetSplitChars, (void *stream, VostrelStr chars))                                  \
    N(VostrelText *, ReadStreamStr, (void *stream))                                           \
    N(int64_t, ReadStreamInt, (void *stream))                                                 \
    N(int64_t, ReadStreamChar, (void *stream))                                                \
    N(double, ReadStreamFloat, (void *stream))                                                \
    N(void, WriteStreamStr, (void *stream, VostrelStr text))                                  \
    N(void, WriteStreamInt, (void *stream, int64_t value))                                    \
    N(void, WriteStreamChar, (void *stream, int64_t value))                                   \
    N(void, WriteStreamFloat, (void *stream, double value))                                   \
    /* A random source of its own, seeded with `seed`. */                                     \
    X(VostrelRng *, MakeRndSeed, (int64_t seed))                                              \
    /* As Rnd and RndF, from `rng`. */                                                        \
    X(int64_t, GetRnd, (VostrelRng * rng, int64_t min, int64_t max))                          \
    X(double, GetRndF, (VostrelRng * rng))                                                    \
    /* 64-bit FNV-1a hash of the text, one step per UTF-16 code unit. */                      \
    X(int64_t, MakeHash, (VostrelStr text))                                                   \
    /* Trigonometry in radians and the usual real functions. */                               \
    X(double, Cos, (double x))                                                                \
    X(double, Sin, (double x))                                                                \
    X(double, Tan, (double x))                                                                \
    X(double, ACos, (double x))                                                               \
    X(double, ASin, (double x))                                                               \
    X(double, ATan, (double y, double x))                                                     \
    X(double, Sqrt, (double x))                                                               \
    X(double, Exp, (double x))                                                                \
    X(double, Log, (double x))                                                                \
    X(double, Pow, (double x, double y))                                                      \
    X(double, PowI, (double x, int64_t n))                                                    \
    /* Floating remainder with the sign of y: for y > 0 it is in [0, y), also for x < 0.     \
     * A quiet NaN where none exists (a NaN, an infinite x, y = 0); never traps. */           \
    X(double, Mod, (double x, double y))                                                      \
    X(double, Floor, (double x))                                                              \
    X(double, Ceil, (double x))                                                               \
    /* Turns the point (*x, *y) about the origin by `angle` (Rot) or -`angle` (InvRot). */    \
    X(void, Rot, (double *x, double *y, double angle))                                        \
    X(void, InvRot, (double *x, double *y, double angle))                                     \
    X(double, Hypot, (double x, double y))                                                    \
    /* Moves *value toward target by at most `step`; returns 1 once it is there. A NaN      \
     * leaves *value as it is and returns 0; never traps. */                                  \
    X(int64_t, Chase, (double *value, double target, double step))                            \
    /* Decimal text to number; 0 for text that is not a number. */                            \
    X(int64_t, SToI, (VostrelStr text))                                                       \
    X(double, SToF, (VostrelStr text))                                                        \
    /* Decimal text of `value`, led by "-" when negative. `option` must be 0. */              \
    X(VostrelText *, IToS, (int64_t value, int64_t option))                                   \
    /* printf-style text of `value` without the "%": "010d", "02d", "x", "5d". A format      \
     * that is not one integer conversion gives the plain decimal text. */                    \
    X(VostrelText *, IToSF, (int64_t value, VostrelStr format))                               \
    /* Shortest decimal text that reads back as `value` ("1.5", "150", "-0.25"). */           \
    X(VostrelText *, FToS, (double value))                                                    \
    /* printf-style text of `value`: ".2f", "8.3f", "g". */                                   \
    X(VostrelText *, FToSF, (double value, VostrelStr format))                                \
    /* Sorts array.len elements of elemSize bytes in place, ascending by `cmp`; descending   \
     * when `option` is 1. Equal elements keep their order. */                                \
    X(void, Sort, (VostrelArray array, int64_t elemSize, VostrelCmp cmp, int64_t option))     \
    X(void, Reverse, (VostrelArray array, int64_t elemSize))                                  \
    /* Shuffles with Rnd's source. */                                                         \
    X(void, Shuffle, (VostrelArray array, int64_t elemSize))                                  \
    /* Comparisons for Sort: a VostrelStr (code unit by code unit), an int64_t, a double      \
     * (NaN compares equal to everything), and CmpByteN the first N bytes as unsigned         \
     * bytes (memcmp). */                                                                     \
    X(int64_t, CmpStr, (const void *a, const void *b))                                        \
    X(int64_t, CmpInt, (const void *a, const void *b))                                        \
    X(int64_t, CmpFloat, (const void *a, const void *b))                                      \
    X(int64_t, CmpByte8, (const void *a, const void *b))                                      \
    X(int64_t, CmpByte16, (const void *a, const void *b))                                     \
    X(int64_t, CmpByte32, (const void *a, const void *b))                                     \
    X(int64_t, CmpByte64, (const void *a, const void *b))                                     \
    /* [none] Save data. */                                                                   \
    N(int64_t, SaveSaveData, (const void *data, int64_t size))                                \
    N(void *, LoadSaveData, (void))                                                           \
    /* Shows the drawing area now, without waiting or polling. */                             \
    X(void, Flip, (void))                                                                     \
    /* Fills the drawing area with a colour. */                                               \
    X(void, Clear, (double r, double g, double b))                                            \
    /* Limits drawing to a rectangle of the drawing area, and back to all of it. Positions    \
     * stay those of the drawing area (a clip, not a new origin). */                          \
    X(void, SetViewport, (double x, double y, double w, double h))                            \
    X(void, ResetViewport, (void))                                                            \
    /* [none] Depth buffer. */                                                                \
    N(void, SetZBuf, (int64_t on))                                                            \
    /* Blending of later draws: 0 none, 1 alpha (the default), 2 add, 3 multiply. */          \
    X(void, SetBlend, (int64_t mode))                                                         \
    /* Texture filtering of later loads: 0 nearest, 1 linear (the default). */                \
    X(void, SetFilter, (int64_t mode))                                                        \
    /* A filled rectangle. */                                                                 \
    X(void, DrawRect, (double x, double y, double w, double h, double r, double g, double b,   \
                       double a))                                                             \
    /* Loads a PNG texture file (".qvtex") by bare name from the Data folder that holds       \
     * the library. A name with a path separator or "..", or a file that is missing,          \
     * unreadable or not a PNG, ends the process with one line on stderr. Pictures are read   \
     * ahead from Init on; a name loaded again while one of its textures lives shares that    \
     * picture, and each returned object is still its own to release. */                      \
    X(VostrelTex *, LoadTex, (VostrelStr path))                                               \
    /* Draws the source rectangle of `tex` stretched over the destination rectangle,         \
     * tinted by r, g, b and with opacity a. A source or destination of zero size draws       \
     * nothing; a negative size mirrors; the part of the source outside the texture is        \
     * cut off (and the destination with it). A NULL texture draws nothing. */                \
    X(void, DrawTex, (VostrelTex * tex, double srcX, double srcY, double srcW, double srcH,    \
                      double dstX, double dstY, double dstW, double dstH, double r, double g,  \
                      double b, double a))                                                    \
    /* As DrawTex, turned clockwise on screen by `angle` radians about (pivotX, pivotY),     \
     * measured from the destination's top-left corner. */                                    \
    X(void, DrawTexRot, (VostrelTex * tex, double srcX, double srcY, double srcW, double srcH, \
                         double dstX, double dstY, double dstW, double dstH, double pivotX,    \
                         double pivotY, double angle, double r, double g, double b, double a)) \
    /* Texture size in pixels. */                                                             \
    X(int64_t, GetTexW, (VostrelTex * tex))                                                   \
    X(int64_t, GetTexH, (VostrelTex * tex))                                                   \
    /* Loads a TrueType font by bare name from the Data folder; bad names and files end       \
     * the process as for LoadTex, as does a font whose glyphs would cost far more to         \
     * draw than a real font's. Read ahead and shared as for LoadTex. */                      \
    X(VostrelFont *, LoadFont, (VostrelStr path))                                             \
    /* Renders `text` at `size` pixels into a new texture exactly as large as the rendered   \
     * text: white glyphs on transparent, to be tinted when drawn. `option`: 0 plain,        \
     * 1 bold, 2 bold with a dark outline size/16 pixels wide (at least 1) on every side      \
     * (for text over busy pictures). Each character's outline is drawn at its advance,       \
     * without the font's hinting, substitutions or kerning. A text whose box would be out    \
     * of all proportion to its size, or one of whose glyphs would cost far more to draw      \
     * than a real font's, ends the process, naming the font. An empty text, or               \
     * one with no width, gives a texture of width 0 and the height of a line; a size         \
     * below 1 gives an empty texture. */                                                     \
    X(VostrelTex *, MakeFontTex, (VostrelFont * font, int64_t size, VostrelStr text,           \
                                  int64_t option))                                             \
    /* [none] 3D objects, camera and lights. */                                               \
    N(void *, LoadObj, (VostrelStr path))                                                     \
    N(void, DrawObj, (void *obj, int64_t element))                                            \
    N(void, MoveObjReset, (void *obj))                                                        \
    N(void, MoveObjScale, (void *obj, double x, double y, double z))                          \
    N(void, MoveObjRotX, (void *obj, double angle))                                           \
    N(void, MoveObjRotY, (void *obj, double angle))                                           \
    N(void, MoveObjRotZ, (void *obj, double angle))                                           \
    N(void, MoveObjTrans, (void *obj, double x, double y, double z))                          \
    N(void, MoveObjSRT, (void *obj, double sx, double sy, double sz, double rx, double ry,     \
                         double rz, double tx, double ty, double tz))                         \
    N(void, MoveObjTransLook, (void *obj, double x, double y, double z, double lookX,          \
                               double lookY, double lookZ))                                   \
    N(void, MoveObjTransLookFix, (void *obj, double x, double y, double z, double lookX,       \
                                  double lookY, double lookZ))                                \
    N(void, MoveObjTransLookCamera, (void *obj, double x, double y, double z))                \
    N(void, MoveObjTransLookCameraFix, (void *obj, double x, double y, double z))             \
    N(void, SetCamera, (double eyeX, double eyeY, double eyeZ, double atX, double atY,         \
                        double atZ))                                                          \
    N(void, SetProj, (double fovy, double nearZ, double farZ))                                \
    N(void, SetAmbLight, (double r, double g, double b))                                      \
    N(void, SetDirLight, (double x, double y, double z, double r, double g, double b))         \
    N(void, SetLight, (int64_t index, double x, double y, double z, double r, double g,        \
                       double b, double radius))                                              \
    N(void, UnsetLight, (int64_t index))                                                      \
    /* [none] Sound. */                                                                       \
    N(void *, LoadSnd, (VostrelStr path))                                                     \
    N(void, PlaySnd, (void *snd, int64_t loop))                                               \
    N(void, StopSnd, (void *snd))                                                             \
    N(int64_t, ChkPlayingSnd, (void *snd))                                                    \
    N(void, VolumeSnd, (void *snd, double volume))                                            \
    N(void, PanSnd, (void *snd, double pan))                                                  \
    N(void, FreqSnd, (void *snd, double factor))                                              \
    N(void, PosSnd, (void *snd, double x, double y, double z))                                \
    N(double, LenSnd, (void *snd))                                                            \
    N(double, GetMasterVolume, (void))                                                        \
    N(void, SetMasterVolume, (double volume))                                                 \
    /* Hold count of a pad button: 0 up, 1 in the first frame down, +1 per further frame;    \
     * changes only in Act. Pad 0 is the keyboard and the first game controller:             \
     * 12 Up, 13 Down, 14 Left, 15 Right (arrows, D-pad); 0-5 Z X C A S D (A B X Y LB RB).    \
     * Other pads and buttons are always 0. */                                                \
    X(int64_t, Pad, (int64_t pad, int64_t button))                                            \
    /* [none] Pad configuration. */                                                           \
    N(void, SetPadCfg, (int64_t pad, int64_t button, int64_t key))                            \
    N(int64_t, GetPadCfg, (int64_t pad, int64_t button))                                      \
    N(void, LockPadCfg, (int64_t lock))                                                       \
    N(void, SetPadKey, (int64_t pad, int64_t button, int64_t key))                            \
    /* Hold count of mouse button 0 left, 1 right, 2 middle; as Pad. */                       \
    X(int64_t, Mouse, (int64_t button))                                                       \
    /* Pointer position in drawing-area pixels (outside the area over the margins). */\
    X(double, MouseX, (void))                                                                 \
    X(double, MouseY, (void))                                                                 \
    /* [none] Movies and music. */                                                            \
    N(void, PlayMovie, (VostrelStr path))                                                     \
    N(void, PlayBGM, (VostrelStr path))                                                       \
    N(void, PlayBGMFade, (VostrelStr path, int64_t frames))                                   \
    N(void, PlayBGMCross, (VostrelStr path, int64_t frames))                                  \
    N(void, StopBGM, (void))                                                                  \
    N(void, StopBGMFade, (int64_t frames))
/* clang-format on */

#define VOSTREL_FUNCTIONS(X) VOSTREL_FUNCTION_LIST(X, X)

/* The number of functions in VOSTREL_FUNCTIONS. */
#define VOSTREL_FUNCTION_COUNT 132

#ifdef VOSTREL_BUILDING_LIBRARY
#define VOSTREL_DECLARE(ret, name, params) __attribute__((visibility("default"))) ret name params;
VOSTREL_FUNCTIONS(VOSTREL_DECLARE)
#undef VOSTREL_DECLARE
#endif

#ifdef __cplusplus
}
#endif

#endif /* VOSTREL_H */
