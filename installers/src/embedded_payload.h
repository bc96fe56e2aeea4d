// Places a file's bytes into the program's read-only data at build time
// (assembler .incbin), between the symbols <name>_begin and <name>_end.
#pragma once

// Expands at namespace scope to an assembler block and two extern "C" declarations; file must be a
// string literal, because it is pasted into the .incbin directive and read at build time. The
// bytes sit in .rodata after a 16-byte-aligned begin label, so their length is name_end -
// name_begin, and the extra zero byte after the end label lies outside that range. .hidden keeps
// both symbols out of the program's exports while they still link to the declarations, and
// .previous returns to the earlier section.
#define VELATRA_EMBED(name, file)                                                                                      \
    asm(".section .rodata\n"                                                                                           \
        ".balign 16\n"                                                                                                 \
        ".globl " #name "_begin\n"                                                                                     \
        ".hidden " #name "_begin\n"                                                                                    \
        ".type " #name "_begin, @object\n" #name "_begin:\n"                                                           \
        ".incbin \"" file "\"\n"                                                                                       \
        ".globl " #name "_end\n"                                                                                       \
        ".hidden " #name "_end\n"                                                                                      \
        ".type " #name "_end, @object\n" #name "_end:\n"                                                               \
        ".byte 0\n"                                                                                                    \
        ".previous\n");                                                                                                \
    extern "C" const unsigned char name##_begin[];                                                                     \
    extern "C" const unsigned char name##_end[];
