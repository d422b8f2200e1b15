; TYPING.COM - type the shown words as they appear; ten words a round.
; Correct words are counted and the time of the round is shown at the end.
; Keys are read from the BIOS so that Esc can leave in the middle of a word.
; Build: nasm -f bin TYPING.ASM -o TYPING.COM

        cpu 8086
        org 100h

ROUNDS      equ 10
MAX_LEN     equ 20

start:
        call check_test_switch
        mov ax, 0003h           ; clean 80x25 text screen
        int 10h
        xor ah, ah
        int 1Ah
        mov [seed], dx
        mov dx, msg_title
        call puts

new_round:
        mov byte [round], 0
        mov byte [correct], 0
        mov byte [last_word], 0FFh
        xor ah, ah
        int 1Ah
        mov [start_tick], dx

next_word:
        inc byte [round]
        call pick_word          ; SI -> the word
        mov [word_ptr], si
        mov dx, msg_word1
        call puts
        mov al, [round]
        xor ah, ah
        call print_dec
        mov dx, msg_word2
        call puts
        mov si, [word_ptr]
        call print_z
        mov dx, msg_prompt
        call puts
        call read_word
        jc quit
        call compare_word
        jne .missed
        inc byte [correct]
        mov dx, msg_right
        call puts
        jmp .after
.missed:
        mov dx, msg_wrong
        call puts
        mov si, [word_ptr]
        call print_z
        mov dx, crlf
        call puts
.after:
        cmp byte [round], ROUNDS
        jb next_word

        ; round summary: score and the time taken
        xor ah, ah
        int 1Ah
        sub dx, [start_tick]
        mov ax, dx              ; ticks -> seconds: 18.2 ticks a second
        mov cx, 10
        mul cx
        mov cx, 182
        div cx
        mov [seconds], ax
        mov dx, msg_sum1
        call puts
        mov al, [correct]
        xor ah, ah
        call print_dec
        mov dx, msg_sum2
        call puts
        mov ax, [seconds]
        call print_dec
        mov dx, msg_sum3
        call puts
.ask:
        xor ah, ah
        int 16h
        cmp al, 27
        je quit
        cmp al, 13
        jne .ask
        mov dx, crlf
        call puts
        jmp new_round

quit:
        mov dx, msg_bye
        call puts
        mov ax, 4C00h
        int 21h

; Picks a word at random, never the same one twice in a row; SI -> word.
pick_word:
        mov ax, [seed]          ; 16-bit linear congruential generator
        mov cx, 25173
        mul cx
        add ax, 13849
        mov [seed], ax
        mov al, ah
        xor ah, ah
        mov cl, WORD_COUNT
        div cl
        cmp ah, [last_word]
        je pick_word
        mov [last_word], ah
        mov bl, ah
        mov si, words
.skip:                          ; walk past BL earlier words
        test bl, bl
        jz .found
.to_end:
        lodsb
        test al, al
        jnz .to_end
        dec bl
        jmp .skip
.found:
        ret

; Reads the typed word into typed/typed_len; CF set when Esc was pressed.
read_word:
        xor bx, bx
.key:
        xor ah, ah
        int 16h
        cmp al, 27
        je .esc
        cmp al, 13
        je .done
        cmp al, 8
        je .back
        cmp al, ' '             ; arrows and other keys without a letter
        jb .key
        cmp al, '~'
        ja .key
        cmp bx, MAX_LEN
        jae .key
        mov [typed + bx], al
        inc bx
        mov dl, al
        mov ah, 02h
        int 21h
        jmp .key
.back:
        test bx, bx
        jz .key
        dec bx
        mov dx, msg_rubout
        call puts
        jmp .key
.done:
        mov [typed_len], bl
        mov dx, crlf
        call puts
        clc
        ret
.esc:
        mov dx, crlf
        call puts
        stc
        ret

; ZF set when the typed text equals the shown word exactly.
compare_word:
        mov si, [word_ptr]
        mov di, typed
        mov cl, [typed_len]
        xor ch, ch
.next:
        jcxz .end
        lodsb
        cmp al, [di]
        jne .done
        inc di
        dec cx
        jmp .next
.end:
        cmp byte [si], 0        ; the word must not go on past the typed text
.done:
        ret

; Prints the zero-ended text at SI.
print_z:
        lodsb
        test al, al
        jz .done
        mov dl, al
        mov ah, 02h
        int 21h
        jmp print_z
.done:
        ret

%include "DOSTEXT.INC"

; The unattended check of the launcher's tests ("/T" in the command tail).
%include "TESTMODE.INC"

result_text     db 'OK TYPING', 13, 10
result_len      equ $ - result_text

msg_title       db '  T Y P I N G   D R I L L', 13, 10
                db '  Type each word exactly as shown and press Enter.', 13, 10
                db '  Backspace corrects, Esc quits.', 13, 10, '$'
msg_word1       db 13, 10, '  Word $'
msg_word2       db ' of 10:  $'
msg_prompt      db 13, 10, '      >  $'
msg_right       db '         Correct!', 13, 10, '$'
msg_wrong       db '         Not quite - it was: $'
msg_sum1        db 13, 10, '  Round over: $'
msg_sum2        db ' of 10 words right in $'
msg_sum3        db ' seconds.', 13, 10, '  Enter starts a new round, Esc quits.', 13, 10, '$'
msg_bye         db 'Thanks for practising with Typing Drill.', 13, 10, '$'
msg_rubout      db 8, ' ', 8, '$'
crlf            db 13, 10, '$'

; the practice words, each ended by a zero
words:
        db 'river', 0, 'lantern', 0, 'keyboard', 0, 'pencil', 0
        db 'orange', 0, 'mountain', 0, 'thunder', 0, 'blanket', 0
        db 'window', 0, 'garden', 0, 'compass', 0, 'harbor', 0
        db 'puzzle', 0, 'rocket', 0, 'silver', 0, 'meadow', 0
        db 'kettle', 0, 'balance', 0, 'journey', 0, 'quiet', 0
        db 'zebra', 0, 'yellow', 0, 'whisper', 0, 'candle', 0
        db 'bridge', 0, 'forest', 0, 'pocket', 0, 'marble', 0
        db 'signal', 0, 'ticket', 0, 'floppy', 0, 'monitor', 0
WORD_COUNT  equ 32

seed            dw 0
start_tick      dw 0
seconds         dw 0
word_ptr        dw 0
round           db 0
correct         db 0
last_word       db 0
typed_len       db 0
typed           times MAX_LEN db 0
