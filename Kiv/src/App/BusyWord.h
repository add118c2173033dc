#pragma once
// The main window's busy word: bit 0 while a synchronization runs, bit 1
// while another modal command runs. A guarded command starts only when the
// word is 0 and holds its bit for its whole life. User-interface thread only.

class BusyWord {
public:
    static constexpr unsigned kSynchronizing = 0x1;
    static constexpr unsigned kModalCommand = 0x2;

    bool IsBusy() const { return _word != 0; }
    unsigned Value() const { return _word; }

    // Holds bit while it lives, when the word was 0 at its start.
    class Guard {
    public:
        Guard(BusyWord& word, unsigned bit) : _word(word), _bit(word._word == 0 ? bit : 0) { _word._word |= _bit; }
        ~Guard() { _word._word &= ~_bit; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        // No when the word was busy: the command must do nothing.
        bool Entered() const { return _bit != 0; }

    private:
        BusyWord& _word;
        unsigned _bit;
    };

private:
    unsigned _word = 0;
};
