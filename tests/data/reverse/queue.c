/* A job queue, as a user would feed it to the analysis. */
#include <stdlib.h>
#include <string.h>

#define QUEUE_MAX 64 /* jobs */

typedef struct job {
    int id;
    char name[32];
    void (*run)(void *ctx);
} job_t;

typedef struct {
    job_t *jobs;
    size_t head, tail;
} queue;

static int queue_count = 0;
const char *queue_names = { "first", "second,third" };

queue *queue_create(size_t capacity)
{
    queue *q = malloc(sizeof *q);
    if (!q) { return NULL; }
    q->jobs = calloc(capacity, sizeof(job_t));   /* '}' in a comment */
    return q;
}

int queue_push(queue *q, const job_t *job);

static void queue_drain(queue *q, int (*visit)(void *ctx, job_t *job), void *ctx)
{
    while (q->head != q->tail) {
        visit(ctx, &q->jobs[q->head++]);
    }
}
