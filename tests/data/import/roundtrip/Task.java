package demo.tasks;

// The head of java.util.concurrent.ScheduledFuture: a generic interface that
// extends two interfaces, the second with type arguments.
public interface Task<V> extends Runnable, Comparable<Task<V>> {
    V result();
}
