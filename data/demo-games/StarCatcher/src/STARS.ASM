; STARS.COM - move the catcher with the arrow keys and catch falling stars.
; Five stars on the ground end the game; Esc quits at any time.
; The frame is built in a buffer and copied to text memory in one go,
; which keeps the picture free of flicker.
; Build: nasm -f bin STARS.ASM -o STARS.COM

        cpu 8086
        org 100h

COLS        equ 80
ROWS        equ 25
CATCH_ROW   equ 22
GROUND_ROW  equ 23
HELP_ROW    equ 24
CATCH_W     equ 5
MAX_STARS   equ 8
MAX_MISSES  equ 5
A_STATUS    equ 1Fh
A_STAR      equ 0Eh
A_CATCHER   equ 0Bh
A_GROUND    equ 02h
A_HELP      equ 07h

start:
        call check_test_switch
        mov ax, 0003h           ; 80x25 colour text
        int 10h
        mov ah, 01h             ; hide the cursor while playing
        mov cx, 2000h
        int 10h
        xor ah, ah
        int 1Ah
        mov [seed], dx
        mov [last_tick], dx

new_game:
        mov word [score], 0
        mov byte [misses], 0
        mov byte [catcher_x], (COLS - CATCH_W) / 2
        mov byte [fall_delay], 4
        mov byte [sky_limit], 3
        mov byte [fall_count], 0
        mov di, star_y
        mov cx, MAX_STARS
        xor al, al
        rep stosb

main_loop:
        call read_keys
        jc quit
        xor ah, ah
        int 1Ah
        cmp dx, [last_tick]
        jne .tick
        hlt                     ; nothing to do until the next timer tick
        jmp main_loop
.tick:
        mov [last_tick], dx
        call catch_check
        inc byte [fall_count]
        mov al, [fall_count]
        cmp al, [fall_delay]
        jb .draw
        mov byte [fall_count], 0
        call move_stars
        call spawn_star
        call catch_check
.draw:
        call draw_frame
        cmp byte [misses], MAX_MISSES
        jb main_loop
        ; game over: show the message and wait for a decision
        mov si, msg_over
        mov di, (11 * COLS + 24) * 2
        mov ah, 4Fh
        call put_text
        call show_frame
.wait:
        xor ah, ah
        int 16h
        cmp al, 27
        je quit
        cmp al, 13
        jne .wait
        jmp new_game

quit:
        mov ax, 0003h           ; mode reset clears the screen and the cursor shape
        int 10h
        mov dx, msg_bye
        mov ah, 09h
        int 21h
        mov ax, 4C00h
        int 21h

; Handles every waiting key; CF set when the player pressed Esc.
read_keys:
        mov ah, 01h
        int 16h
        jz .done
        xor ah, ah
        int 16h
        cmp al, 27
        je .esc
        mov bl, [catcher_x]
        cmp ah, 4Bh             ; left arrow
        jne .not_left
        sub bl, 2
        jnc .store
        xor bl, bl
        jmp .store
.not_left:
        cmp ah, 4Dh             ; right arrow
        jne read_keys
        add bl, 2
        cmp bl, COLS - CATCH_W
        jbe .store
        mov bl, COLS - CATCH_W
.store:
        mov [catcher_x], bl
        jmp read_keys
.done:
        clc
        ret
.esc:
        stc
        ret

; Every star moves one row down; one that reaches the ground is lost.
move_stars:
        xor bx, bx
.next:
        cmp byte [star_y + bx], 0
        je .skip
        inc byte [star_y + bx]
        cmp byte [star_y + bx], GROUND_ROW
        jb .skip
        mov byte [star_y + bx], 0
        inc byte [misses]
.skip:
        inc bx
        cmp bx, MAX_STARS
        jb .next
        ret

; A star on the catcher's row above the bowl counts, also when the bowl
; slides under it between two falling steps.
catch_check:
        xor bx, bx
.next:
        cmp byte [star_y + bx], CATCH_ROW
        jne .skip
        mov al, [star_x + bx]
        sub al, [catcher_x]
        cmp al, CATCH_W
        jae .skip
        mov byte [star_y + bx], 0
        inc word [score]
        mov ax, [score]         ; every ten stars the rain gets denser and faster
        xor dx, dx
        mov cx, 10
        div cx
        test dx, dx
        jnz .skip
        cmp byte [sky_limit], MAX_STARS
        jae .faster
        inc byte [sky_limit]
.faster:
        cmp byte [fall_delay], 1
        jbe .skip
        dec byte [fall_delay]
.skip:
        inc bx
        cmp bx, MAX_STARS
        jb .next
        ret

; New stars appear at random, and there is always at least one falling.
spawn_star:
        xor bx, bx
        xor dx, dx              ; DL = active stars
        mov bp, -1              ; first free slot
.count:
        cmp byte [star_y + bx], 0
        je .free
        inc dl
        jmp .skip
.free:
        cmp bp, -1
        jne .skip
        mov bp, bx
.skip:
        inc bx
        cmp bx, MAX_STARS
        jb .count
        cmp bp, -1
        je .done
        cmp dl, [sky_limit]
        jae .done
        call random
        test dl, dl
        jz .place
        and al, 3
        jnz .done
.place:
        call random
        xor ah, ah
        mov cl, COLS - 2
        div cl
        inc ah
        mov [star_x + bp], ah
        mov byte [star_y + bp], 1
.done:
        ret

; 16-bit linear congruential generator; AL gets the better high bits.
random:
        mov ax, [seed]
        mov cx, 25173
        push dx
        mul cx
        pop dx
        add ax, 13849
        mov [seed], ax
        mov al, ah
        ret

draw_frame:
        push ds
        pop es
        ; playfield
        mov di, frame
        mov ax, 0720h
        mov cx, COLS * GROUND_ROW
        rep stosw
        mov ax, (A_GROUND << 8) | 0B2h
        mov cx, COLS
        rep stosw
        mov ax, (A_HELP << 8) | ' '
        mov cx, COLS
        rep stosw
        mov si, msg_help
        mov di, (HELP_ROW * COLS + 2) * 2
        mov ah, A_HELP
        call put_text
        ; status line
        mov di, frame
        mov ax, (A_STATUS << 8) | ' '
        mov cx, COLS
        rep stosw
        mov si, msg_status
        mov di, 2 * 2
        mov ah, A_STATUS
        call put_text
        mov ax, [score]
        mov di, 36 * 2
        mov cx, 5
        call put_number
        mov al, [misses]
        xor ah, ah
        mov di, 47 * 2
        mov cx, 1
        call put_number
        ; stars
        xor bx, bx
.star:
        mov al, [star_y + bx]
        test al, al
        jz .no_star
        mov cl, COLS
        mul cl
        add al, [star_x + bx]
        adc ah, 0
        shl ax, 1
        mov di, ax
        mov word [frame + di], (A_STAR << 8) | '*'
.no_star:
        inc bx
        cmp bx, MAX_STARS
        jb .star
        ; catcher
        mov al, [catcher_x]
        xor ah, ah
        add ax, CATCH_ROW * COLS
        shl ax, 1
        mov di, ax
        mov si, catcher_shape
        mov ah, A_CATCHER
        call put_text
show_frame:
        mov ax, 0B800h
        mov es, ax
        mov si, frame
        xor di, di
        mov cx, COLS * ROWS
        rep movsw
        push ds
        pop es
        ret

; SI -> zero-ended text, DI = offset inside the frame, AH = colour.
put_text:
        lodsb
        test al, al
        jz .done
        mov [frame + di], ax
        add di, 2
        jmp put_text
.done:
        ret

; AX = number, written as CX digits ending just before cell DI.
put_number:
        mov bx, 10
.digit:
        xor dx, dx
        div bx
        add dl, '0'
        mov dh, A_STATUS
        sub di, 2
        mov [frame + di], dx
        loop .digit
        ret

; The unattended check of the launcher's tests ("/T" in the command tail).
%include "TESTMODE.INC"

result_text     db 'OK STARS', 13, 10
result_len      equ $ - result_text

msg_status      db 'STAR CATCHER          Score:        Missed:   of 5', 0
msg_help        db 'Left/Right arrows move the bowl   Esc quits', 0
msg_over        db '  GAME OVER - Enter plays again, Esc quits  ', 0
msg_bye         db 'Thanks for playing Star Catcher.', 13, 10, '$'
catcher_shape   db '\___/', 0

section .bss
seed            resw 1
last_tick       resw 1
score           resw 1
misses          resb 1
catcher_x       resb 1
fall_delay      resb 1
fall_count      resb 1
sky_limit       resb 1
star_x          resb MAX_STARS
star_y          resb MAX_STARS
frame           resw COLS * ROWS
