/* A stand-in for libXinerama.so.1 that reports the heads of a made-up monitor layout, so that
 * Wine's X11 driver sees several monitors on one big Xvfb root. Wine calls only
 * XineramaQueryExtension and XineramaQueryScreens, and frees the answer with XFree (free).
 *
 * The heads come from the file named by ORVANDEL_XINERAMA_HEADS_FILE when it is set and
 * readable (read again at every query), else from ORVANDEL_XINERAMA_HEADS: a comma-separated
 * list of WIDTHxHEIGHT+X+Y in root coordinates, the primary first, at most 16 heads.
 * Without any head the extension reports itself absent, as on a single-screen server.
 *
 * Built with the system compiler: gcc -shared -fPIC -o libXinerama.so.1 xinerama_standin.c */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
    int screen_number;
    short x_org;
    short y_org;
    short width;
    short height;
} XineramaScreenInfo;

typedef int Bool;
typedef struct _XDisplay Display;

enum { kMaxHeads = 16, kMaxText = 1024 };

/* Reads the head list into text; 0 when there is none. */
static int head_text(char* text, size_t size) {
    const char* path = getenv("ORVANDEL_XINERAMA_HEADS_FILE");
    if (path != NULL && path[0] != '\0') {
        FILE* file = fopen(path, "r");
        if (file != NULL) {
            size_t n = fread(text, 1, size - 1, file);
            fclose(file);
            text[n] = '\0';
            if (n > 0) return 1;
        }
    }
    const char* heads = getenv("ORVANDEL_XINERAMA_HEADS");
    if (heads == NULL || heads[0] == '\0') return 0;
    strncpy(text, heads, size - 1);
    text[size - 1] = '\0';
    return 1;
}

/* Parses up to kMaxHeads heads; returns how many were well formed (stops at the first that is
 * not). */
static int parse_heads(const char* text, XineramaScreenInfo* heads) {
    int count = 0;
    const char* p = text;
    while (count < kMaxHeads && *p != '\0') {
        int w = 0, h = 0, x = 0, y = 0, used = 0;
        while (*p == ',' || *p == ' ' || *p == '\n' || *p == '\r' || *p == '\t') ++p;
        if (*p == '\0') break;
        if (sscanf(p, "%dx%d+%d+%d%n", &w, &h, &x, &y, &used) != 4 || w <= 0 || h <= 0 ||
            w > 32767 || h > 32767 || x < 0 || y < 0 || x > 32767 || y > 32767) {
            break;
        }
        heads[count].screen_number = count;
        heads[count].x_org = (short)x;
        heads[count].y_org = (short)y;
        heads[count].width = (short)w;
        heads[count].height = (short)h;
        ++count;
        p += used;
    }
    return count;
}

static int current_heads(XineramaScreenInfo* heads) {
    char text[kMaxText];
    if (!head_text(text, sizeof text)) return 0;
    return parse_heads(text, heads);
}

Bool XineramaQueryExtension(Display* display, int* event_base, int* error_base) {
    XineramaScreenInfo heads[kMaxHeads];
    (void)display;
    if (event_base != NULL) *event_base = 0;
    if (error_base != NULL) *error_base = 0;
    return current_heads(heads) > 0;
}

Bool XineramaIsActive(Display* display) {
    return XineramaQueryExtension(display, NULL, NULL);
}

XineramaScreenInfo* XineramaQueryScreens(Display* display, int* number) {
    XineramaScreenInfo heads[kMaxHeads];
    (void)display;
    int count = current_heads(heads);
    if (number != NULL) *number = count;
    if (count == 0) return NULL;
    XineramaScreenInfo* answer = malloc(sizeof(XineramaScreenInfo) * (size_t)count);
    if (answer == NULL) {
        if (number != NULL) *number = 0;
        return NULL;
    }
    memcpy(answer, heads, sizeof(XineramaScreenInfo) * (size_t)count);
    return answer;
}
