; GUESS.COM - guess the hidden number from 1 to 99 with higher/lower hints.
; Only DOS console calls are used, so the game also runs with redirected
; input and output (GUESS.COM < MOVES.TXT > LOG.TXT; end the moves with Q).
; Build: nasm -f bin GUESS.ASM -o GUESS.COM

        cpu 8086
        org 100h

start:
        call check_test_switch
        mov ax, 0003h           ; start on a clean 80x25 text screen
        int 10h
        mov dx, msg_title
        call puts

new_round:
        call pick_secret
        mov word [tries], 0

ask:
        mov dx, msg_prompt
        call puts
        call read_line
        mov si, line_buf+2
        call skip_spaces
        mov al, [si]
        cmp al, 13              ; an empty answer leaves the game
        je quit
        and al, 0DFh
        cmp al, 'Q'
        je quit
        call parse_number
        jc bad_input
        cmp ax, 1
        jb bad_input
        cmp ax, 99
        ja bad_input
        inc word [tries]
        cmp ax, [secret]
        je won
        jb too_low
        mov dx, msg_lower
        call puts
        jmp ask
too_low:
        mov dx, msg_higher
        call puts
        jmp ask
bad_input:
        mov dx, msg_bad
        call puts
        jmp ask

won:
        mov dx, msg_won1
        call puts
        mov ax, [tries]
        call print_dec
        mov dx, msg_won_many
        cmp word [tries], 1
        jne .plural
        mov dx, msg_won_one
.plural:
        call puts
        mov dx, msg_again
        call puts
        call read_line
        mov si, line_buf+2
        call skip_spaces
        mov al, [si]
        and al, 0DFh
        cmp al, 'Y'
        jne quit
        mov dx, msg_new
        call puts
        jmp new_round

quit:
        mov dx, msg_bye
        call puts
        mov ax, 4C00h
        int 21h

; The BIOS tick count changes 18 times a second, which is random enough
; for a number the player cannot watch being chosen.
pick_secret:
        xor ah, ah
        int 1Ah                 ; CX:DX = ticks since midnight
        mov ax, dx
        xor ax, cx
        mov cl, 3
        rol ax, cl
        xor ax, dx
        xor dx, dx
        mov bx, 99
        div bx
        inc dx
        mov [secret], dx
        ret

; Reads one line into line_buf with DOS buffered input, then moves to a
; fresh line because DOS only echoes the carriage return.
read_line:
        mov dx, line_buf
        mov ah, 0Ah
        int 21h
        mov dx, crlf
        jmp puts

; Skips blanks, and the line feed that redirected input leaves in front
; of every line after the first.
skip_spaces:
        cmp byte [si], ' '
        je .skip
        cmp byte [si], 9
        je .skip
        cmp byte [si], 10
        jne .done
.skip:
        inc si
        jmp skip_spaces
.done:
        ret

; SI -> digits; returns AX = value, CF set when the text is not a number.
parse_number:
        xor ax, ax
        xor cx, cx              ; digit count
.next:
        mov bl, [si]
        cmp bl, '0'
        jb .end
        cmp bl, '9'
        ja .end
        cmp cx, 3               ; longer numbers are out of range anyway
        jae .fail
        mov bh, 10
        mul bh
        sub bl, '0'
        xor bh, bh
        add ax, bx
        inc cx
        inc si
        jmp .next
.end:
        jcxz .fail
        call skip_spaces
        cmp byte [si], 13
        jne .fail
        clc
        ret
.fail:
        stc
        ret

%include "DOSTEXT.INC"

; The unattended check of the launcher's tests ("/T" in the command tail).
%include "TESTMODE.INC"

result_text     db 'OK GUESS', 13, 10
result_len      equ $ - result_text

msg_title       db 13, 10, '  N U M B E R   G U E S S', 13, 10
                db '  I am thinking of a number from 1 to 99.', 13, 10
                db '  Type your guess and press Enter (Q or an empty line quits).', 13, 10, 13, 10, '$'
msg_prompt      db 'Your guess: $'
msg_lower       db '  Too high - go lower.', 13, 10, '$'
msg_higher      db '  Too low - go higher.', 13, 10, '$'
msg_bad         db '  Please type a whole number from 1 to 99.', 13, 10, '$'
msg_won1        db 13, 10, '  *** Right! You found it in $'
msg_won_one     db ' try. ***', 13, 10, '$'
msg_won_many    db ' tries. ***', 13, 10, '$'
msg_again       db 13, 10, 'Play again (Y/N)? $'
msg_new         db 13, 10, 'A new number is ready.', 13, 10, '$'
msg_bye         db 13, 10, 'Thanks for playing Number Guess.', 13, 10, '$'
crlf            db 13, 10, '$'

line_buf        db 8, 0
                times 9 db 0

secret          dw 0
tries           dw 0
