; MAZE.COM - walk from the start to the way out of a fixed maze.
; Arrow keys walk, Esc quits; the path already walked stays marked with dots.
; Build: nasm -f bin MAZE.ASM -o MAZE.COM

        cpu 8086
        org 100h

COLS        equ 80
MAZE_W      equ 41
MAZE_H      equ 21
MAZE_TOP    equ 2
MAZE_LEFT   equ (COLS - MAZE_W) / 2
START_X     equ 1
START_Y     equ 1
A_TITLE     equ 1Fh
A_WALL      equ 03h
A_EXIT      equ 0Ah
A_PLAYER    equ 0Eh
A_TRAIL     equ 08h
A_TEXT      equ 07h
A_WIN       equ 2Fh

start:
        call check_test_switch
        mov ax, 0003h           ; 80x25 colour text
        int 10h
        mov ah, 01h             ; no blinking cursor over the maze
        mov cx, 2000h
        int 10h
        mov ax, 0B800h
        mov es, ax

new_game:
        mov word [steps], 0
        mov byte [px], START_X
        mov byte [py], START_Y
        call draw_screen

play:
        call draw_player
        call draw_steps
        xor ah, ah
        int 16h
        cmp al, 27
        je quit
        mov bl, [px]
        mov bh, [py]
        cmp ah, 48h             ; up
        jne .not_up
        dec bh
.not_up:
        cmp ah, 50h             ; down
        jne .not_down
        inc bh
.not_down:
        cmp ah, 4Bh             ; left
        jne .not_left
        dec bl
.not_left:
        cmp ah, 4Dh             ; right
        jne .not_right
        inc bl
.not_right:
        call maze_cell          ; AL = maze character at BL, BH
        cmp al, '#'
        je play
        cmp bx, [px]            ; px and py sit side by side: no key, no step
        je play
        push ax
        push bx
        mov bl, [px]            ; leave a dot where the walker stood
        mov bh, [py]
        call cell_offset
        mov word [es:di], (A_TRAIL << 8) | 0FAh
        pop bx
        pop ax
        mov [px], bl
        mov [py], bh
        inc word [steps]
        cmp al, 'E'
        jne play
        ; out of the maze
        call draw_player
        call draw_steps
        mov si, msg_win
        mov di, (12 * COLS + 20) * 2
        mov ah, A_WIN
        call put_text
.wait:
        xor ah, ah
        int 16h
        cmp al, 27
        je quit
        cmp al, 13
        jne .wait
        jmp new_game

quit:
        mov ax, 0003h           ; mode reset clears the screen and restores the cursor
        int 10h
        mov dx, msg_bye
        mov ah, 09h
        int 21h
        mov ax, 4C00h
        int 21h

; BL = column, BH = row inside the maze; returns AL = the maze character.
maze_cell:
        push bx
        mov al, bh
        mov ah, MAZE_W
        mul ah
        xor bh, bh
        add bx, ax
        mov al, [maze + bx]
        pop bx
        ret

; BL = column, BH = row inside the maze; returns DI = offset in text memory.
cell_offset:
        push ax
        mov al, bh
        add al, MAZE_TOP
        mov ah, COLS
        mul ah
        add al, bl
        adc ah, 0
        add ax, MAZE_LEFT
        shl ax, 1
        mov di, ax
        pop ax
        ret

draw_screen:
        xor di, di
        mov ax, (A_TEXT << 8) | ' '
        mov cx, COLS * 25
        rep stosw
        xor di, di
        mov ax, (A_TITLE << 8) | ' '
        mov cx, COLS
        rep stosw
        mov si, msg_title
        mov di, 2 * 2
        mov ah, A_TITLE
        call put_text
        mov si, msg_help
        mov di, (24 * COLS + 2) * 2
        mov ah, A_TEXT
        call put_text
        mov si, maze
        xor bh, bh              ; row
.row:
        xor bl, bl              ; column
.col:
        call cell_offset
        lodsb
        mov ax, (A_WALL << 8) | 0DBh
        cmp byte [si - 1], '#'
        je .put
        mov ax, (A_EXIT << 8) | 10h
        cmp byte [si - 1], 'E'
        je .put
        mov ax, (A_TEXT << 8) | ' '
.put:
        mov [es:di], ax
        inc bl
        cmp bl, MAZE_W
        jb .col
        inc bh
        cmp bh, MAZE_H
        jb .row
        ret

draw_player:
        mov bl, [px]
        mov bh, [py]
        call cell_offset
        mov word [es:di], (A_PLAYER << 8) | 02h
        ret

draw_steps:
        mov si, msg_steps
        mov di, (24 * COLS + 60) * 2
        mov ah, A_TEXT
        call put_text
        mov ax, [steps]
        mov bx, 10
        mov cx, 4
        add di, 8
.digit:
        xor dx, dx
        div bx
        add dl, '0'
        mov dh, A_TEXT
        sub di, 2
        mov [es:di], dx
        loop .digit
        ret

; SI -> zero-ended text, DI = offset in text memory, AH = colour.
put_text:
        lodsb
        test al, al
        jz .done
        stosw
        jmp put_text
.done:
        ret

; The unattended check of the launcher's tests ("/T" in the command tail).
%include "TESTMODE.INC"

result_text     db 'OK MAZE', 13, 10
result_len      equ $ - result_text

msg_title       db 'MAZE RUNNER  -  find the way out on the right', 0
msg_help        db 'Arrow keys walk   Esc quits', 0
msg_steps       db 'Steps:     ', 0
msg_win         db '  You are out! Enter walks again, Esc quits.  ', 0
msg_bye         db 'Thanks for playing Maze Runner.', 13, 10, '$'

px              db START_X
py              db START_Y
steps           dw 0

; '#' wall, ' ' floor, 'S' start, 'E' the way out
maze:
        db '#########################################'
        db '#S#           #   #         #       #   #'
        db '# ### ####### # ### ##### ### # ##### # #'
        db '# #   #           #   #   #   # #     # #'
        db '# # ######### ### ### # ### ### # ##### #'
        db '# #         #   #   # #     #   #     # #'
        db '# ######### ### ### # ####### ##### ### #'
        db '#           # # #   #   #   #       #   #'
        db '############# # # ##### ### ######### # #'
        db '#         #   # #     # #   # #     # # #'
        db '# ### # # ### # ##### # # # # # ### # # #'
        db '#   #   # #     #     #   #     #   # # #'
        db '### ##### # ### # ######### ##### ### # #'
        db '#   #   # #   # #         #       #   # #'
        db '# ### ### ### # ##### ### ### # # # ### #'
        db '#             # #       #       # #   # #'
        db '# # ########### # ##### # ########### # #'
        db '# # #         #   #   # #             # #'
        db '# # # ##### # ### # ### ##### # ####### #'
        db '# #                           #         E'
        db '#########################################'
