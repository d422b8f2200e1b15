// The filters subsystem grows here; the library exists so the layout builds from the start.
